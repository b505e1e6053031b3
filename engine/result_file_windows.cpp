// The result file of a dump or save read (Windows). Like the POSIX form it is
// started beside the target before the cartridge is read, so a folder that
// cannot take it shows at once, and it replaces the target only once all its
// bytes are on the disk: written, flushed, then moved over the target with
// MoveFileEx. Until then it is marked for deletion, so a tool that is killed
// leaves nothing behind.
#ifdef _WIN32

#include <windows.h>

#include <random>

#include "common/system_strings.h"
#include "engine/job_files.h"
#include "engine/system_reason.h"
#include "engine/windows_file_problem.h"

namespace {

// The temporary name is the start of the target's name, a dot and random
// letters. Windows counts a name's length in UTF-16 units (at most 255), the
// Linux file systems behind wine or a network share in UTF-8 bytes (also 255);
// a UTF-16 unit takes at most three UTF-8 bytes, so a start of 82 units and
// the 7 more fit either way.
constexpr size_t kLeadingPartLimit = 82;
constexpr size_t kRandomPartLength = 6;
// WriteFile takes 32-bit lengths.
constexpr size_t kLargestWrite = size_t{1} << 30;

size_t last_separator(const std::wstring& path) { return path.find_last_of(L"\\/"); }

// The first `limit` UTF-16 units of a name, not cutting a surrogate pair in two.
std::wstring leading_part(const std::wstring& name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t end = limit;
  if (end > 0 && name[end] >= 0xDC00 && name[end] <= 0xDFFF) --end;
  return name.substr(0, end);
}

// The file a path finally names: a symbolic link is followed to its target.
// (A link to nothing cannot be followed through the system's calls; it is
// replaced like a file.)
std::wstring followed(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring final_path(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(handle, final_path.data(), static_cast<DWORD>(final_path.size()),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(handle);
  if (length == 0 || length >= final_path.size()) return path;
  final_path.resize(length);
  return final_path;
}

void mark_for_deletion(HANDLE file, bool on) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = on ? TRUE : FALSE;
  SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

struct ResultFile::State {
  std::string shown_target;  // the target as the caller named it, for problems
  std::wstring target;       // the file to replace, links followed
  std::wstring temp;
  HANDLE file = INVALID_HANDLE_VALUE;

  ~State() {
    // Closing the handle deletes the file while it is marked; the name is
    // removed as well in case the mark could not be set.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!temp.empty()) DeleteFileW(temp.c_str());
  }

  DWORD open_temporary() {
    const size_t slash = last_separator(target);
    const std::wstring folder = target.substr(0, slash + 1);
    const std::wstring name = leading_part(target.substr(slash + 1), kLeadingPartLimit);
    std::mt19937 random(std::random_device{}());
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring candidate = folder + name + L".";
      for (size_t i = 0; i < kRandomPartLength; ++i) candidate += kLetters[random() % (sizeof kLetters / sizeof *kLetters - 1)];
      file = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        temp = candidate;
        mark_for_deletion(file, true);
        return ERROR_SUCCESS;
      }
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
  }
};

ResultFile::ResultFile() = default;
ResultFile::~ResultFile() = default;

// Windows has no file without a name; the temporary file always has one.
void ResultFile::use_named_temporaries_only(bool) {}

void ResultFile::discard() { state_.reset(); }

bool ResultFile::create(const std::string& target, FileProblem* problem) {
  discard();
  auto fail_errno = [&](int error) {
    if (problem) *problem = {target, system_reason(error), error};
    return false;
  };
  auto fail_code = [&](DWORD code) {
    if (problem) *problem = windows_file_problem(target, code);
    return false;
  };
  const std::wstring wide_target = windows_path(target);
  if (wide_target.empty()) return fail_errno(ENOENT);
  auto state = std::make_unique<State>();
  state->shown_target = target;
  state->target = followed(wide_target);
  const size_t slash = last_separator(state->target);
  if (slash + 1 == state->target.size()) return fail_errno(EISDIR);

  // Only an ordinary file is replaced; a folder keeps its place.
  const DWORD attributes = GetFileAttributesW(state->target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return fail_errno(EISDIR);

  const DWORD error = state->open_temporary();
  if (error != ERROR_SUCCESS) return fail_code(error);
  state_ = std::move(state);
  return true;
}

bool ResultFile::commit(const uint8_t* data, size_t length, FileProblem* problem) {
  if (!state_) {
    if (problem) *problem = {std::string(), system_reason(EBADF), EBADF};
    return false;
  }
  State& s = *state_;
  auto fail = [&](DWORD code) {
    if (problem) *problem = windows_file_problem(s.shown_target, code);
    discard();
    return false;
  };
  size_t done = 0;
  while (done < length) {
    const size_t piece = length - done < kLargestWrite ? length - done : kLargestWrite;
    DWORD put = 0;
    if (!WriteFile(s.file, data + done, static_cast<DWORD>(piece), &put, nullptr)) return fail(GetLastError());
    if (put == 0) return fail(ERROR_DISK_FULL);
    done += put;
  }
  // What is only in the system's cache is not yet safe to replace the old file with.
  if (!FlushFileBuffers(s.file)) return fail(GetLastError());
  mark_for_deletion(s.file, false);
  const BOOL closed = CloseHandle(s.file);
  s.file = INVALID_HANDLE_VALUE;
  if (!closed) return fail(GetLastError());
  if (!MoveFileExW(s.temp.c_str(), s.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail(GetLastError());
  s.temp.clear();
  state_.reset();
  return true;
}

#endif  // _WIN32
