// The result file on Windows: written under a temporary name beside the target,
// flushed to the disk, then moved over the target in one step, so a full disk
// or a failing drive never costs the user the file they already had.
#ifdef _WIN32

#include <windows.h>

#include <string>

#include "common/system_strings.h"
#include "engine/transfer_job.h"

namespace {

// ReadFile and WriteFile take 32-bit lengths.
constexpr long kLargestWrite = 1L << 30;

// A name beside `path` that no file has yet, created empty; an invalid handle
// when none can be made (the folder is missing or not writable).
HANDLE create_beside(const std::wstring& path, std::wstring* temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    *temp = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount() + attempt);
    HANDLE file = CreateFileW(temp->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE file, const uint8_t* data, long length) {
  long total = 0;
  while (total < length) {
    const long piece = length - total < kLargestWrite ? length - total : kLargestWrite;
    DWORD put = 0;
    if (!WriteFile(file, data + total, static_cast<DWORD>(piece), &put, nullptr) || put == 0) return false;
    total += static_cast<long>(put);
  }
  return true;
}

}  // namespace

long write_result_file(const char* path, const uint8_t* data, long length) {
  if (!path || !*path || length < 0 || (length > 0 && !data)) return 0;
  const std::wstring target = windows_path(path);
  if (target.empty()) return 0;
  std::wstring temp;
  HANDLE file = create_beside(target, &temp);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const bool written = write_all(file, data, length);
  // What is only in the system's cache is not yet safe to replace the old file with.
  const bool flushed = written && FlushFileBuffers(file);
  const bool closed = CloseHandle(file) != 0;
  if (flushed && closed &&
      MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return length;
  }
  DeleteFileW(temp.c_str());
  return -1;
}

#endif  // _WIN32
