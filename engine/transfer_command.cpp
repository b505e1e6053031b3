#include "engine/transfer_command.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "device/channel.h"
#include "engine/app_data.h"
#include "engine/job_files.h"
#include "engine/transfer_job.h"
#include "engine/translatable.h"

namespace {

constexpr uint8_t kInesMagic[4] = {0x4E, 0x45, 0x53, 0x1A};

void say(CommandReport* report, const char* text, std::string detail = std::string(),
         std::vector<std::string> args = {}) {
  if (report) report->lines.push_back(CommandLine{text, std::move(detail), std::move(args)});
}

void closeBlock(CommandReport* report) {
  if (report) report->closeWithSeparator = true;
}

}  // namespace

bool check_ram_size(const TransferSettings& settings, CommandReport* report) {
  if (settings.ramSize != 0) return true;
  say(report, QT_TRANSLATE_NOOP("MainTab", "Please set ram size."));
  closeBlock(report);
  return false;
}

bool check_save_file(const std::string& path, const TransferSettings& settings, CommandReport* report) {
  std::error_code error;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, error)) return true;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == static_cast<std::uintmax_t>(settings.ramSize)) return true;
  say(report,
      QT_TRANSLATE_NOOP("MainTab",
                        "%1 holds %2 bytes, but RAM SIZE is %3 bytes: choose a save file of that size, or set "
                        "RAM SIZE to the size of the file."),
      std::string(), {path, std::to_string(size), std::to_string(settings.ramSize)});
  closeBlock(report);
  return false;
}

bool read_flash_image(const std::string& path, FlashImage* image, CommandReport* report) {
  // Only a regular file is opened for reading: a FIFO picked by mistake would
  // block the window for ever.
  std::vector<uint8_t> bytes;
  if (!read_job_file(path, bytes, nullptr) || bytes.size() < kInesHeaderSize) {
    say(report, QT_TRANSLATE_NOOP("MainTab", "ROM file length error."));
    return false;
  }
  const uint8_t* header = bytes.data();
  if (std::memcmp(header, kInesMagic, sizeof kInesMagic) != 0) {
    say(report, QT_TRANSLATE_NOOP("MainTab", "ROM File format not suppor."));
    return false;
  }
  if (image) {
    image->mapper = (header[7] & 0xF0) | (header[6] >> 4);
    image->prgSize = header[4] * kPrgUnit;
    image->chrSize = header[5] * kChrUnit;
  }
  return true;
}

bool find_mapper_script(const std::vector<std::string>& dataFolders, int mapper, std::string* scriptPath,
                        CommandReport* report) {
  const std::string path = mapper_script_path(dataFolders, mapper);
  if (!path_exists(path)) {
    say(report, QT_TRANSLATE_NOOP("MainTab", "Not exists script file :"));
    say(report, nullptr, path);
    closeBlock(report);
    return false;
  }
  if (scriptPath) *scriptPath = path;
  return true;
}

bool prepare_job(const std::vector<std::string>& dataFolders, const std::string& filePath,
                 const TransferSettings& settings, JobRequest* request, CommandReport* report) {
  std::string scriptPath;
  if (!find_mapper_script(dataFolders, settings.mmcType, &scriptPath, report)) return false;
  if (filePath.empty()) return false;

  static_cast<TransferSettings&>(*request) = settings;
  request->filePath = filePath;
  request->scriptPath = scriptPath;
  return true;
}

void load_job(TransferJob& job, const JobRequest& request, int operation) {
  job.filePath = request.filePath;
  job.scriptPath = request.scriptPath;
  job.mmcType = request.mmcType;
  job.prgSize = request.prgSize;
  job.chrSize = request.chrSize;
  job.ramSize = request.ramSize;
  job.mirType = request.mirType;
  job.checkType = request.checkType ? 1 : 0;
  job.prgCRC = request.prgCRC;
  job.readTwice = request.readTwice;
  job.operation = operation;
}
