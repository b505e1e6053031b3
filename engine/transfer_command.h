// What a transfer command checks before it starts a job, and the job it then
// describes, shared by every front end: the window's buttons and the command
// line make the very same checks with the very same messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TransferJob;

// A line for the log: a fixed English text (translated by the front end in
// the context "MainTab"; none when null) with its places %1, %2 ... filled
// from `args` after the translation, followed by `detail`, shown as it is
// (a path: the file system's own bytes, UTF-8 on Windows; so are the args).
struct CommandLine {
  const char* text = nullptr;
  std::string detail;
  std::vector<std::string> args;
};

// What a refused command has to say; the front end logs it as it stands.
struct CommandReport {
  std::vector<CommandLine> lines;
  bool closeWithSeparator = false;
};

// The cartridge settings a job is built from (the window's settings panel, or
// the command line's options and Info).
struct TransferSettings {
  int mmcType = 0;
  int mirType = 0;
  int prgSize = 0;  // bytes
  int chrSize = 0;  // bytes, 0 = none
  int ramSize = 0;  // bytes, 0 = none
  bool checkType = false;  // old NES adapter
  uint32_t prgCRC = 0;     // of the cartridge the last Info identified
  bool readTwice = false;  // Dump and Read RAM read everything twice and compare
};

// The job fields a command fills: the settings as they were, the file and the
// mapper script. The Operation is the front end's to choose.
struct JobRequest : TransferSettings {
  std::string filePath;    // UTF-8 on Windows (see common/system_strings.h)
  std::string scriptPath;  // UTF-8 on Windows (see common/system_strings.h)
};

// Read RAM and Write RAM need a RAM size: false, with "Please set ram size."
// and a separator, when it is 0.
bool check_ram_size(const TransferSettings& settings, CommandReport* report);

// Write RAM writes the whole save memory from the save file at `path`, so its
// size must be RAM SIZE: false, naming both sizes and followed by a separator,
// when it is not (a longer file would otherwise be cut without a word). A file
// that cannot be looked at passes: the job says why it cannot read it.
bool check_save_file(const std::string& path, const TransferSettings& settings, CommandReport* report);

// What FLASH reads from the header of the chosen image.
struct FlashImage {
  int mapper = 0;   // from the upper nibbles of bytes 6 and 7
  int prgSize = 0;  // bytes, byte 4 x 16 KB
  int chrSize = 0;  // bytes, byte 5 x 8 KB
};

// FLASH's checks of the image at `path`: 16 readable bytes ("ROM file length
// error.") and the iNES magic ("ROM File format not suppor."), neither followed
// by a separator. On success fills `image`.
bool read_flash_image(const std::string& path, FlashImage* image, CommandReport* report);

// The mapper script of `mapper` in the data folders must exist: false, with
// "Not exists script file :", the path where it was expected and a separator,
// when it does not. On success `*scriptPath` is its path.
bool find_mapper_script(const std::vector<std::string>& dataFolders, int mapper, std::string* scriptPath,
                        CommandReport* report);

// The shared preparation of every transfer: the mapper script first (so a
// cancelled file choice still reports a missing one), then the file name (an
// empty one stops without a word), then the settings copied into `request`.
bool prepare_job(const std::vector<std::string>& dataFolders, const std::string& filePath,
                 const TransferSettings& settings, JobRequest* request, CommandReport* report);

// Hands a prepared request to the job that runs it.
void load_job(TransferJob& job, const JobRequest& request, int operation);
