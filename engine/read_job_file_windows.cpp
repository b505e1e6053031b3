// Loading the file a job works from (Windows). Only a file on a disk is taken:
// a console, a printer port or a pipe chosen by mistake is refused, not read.
#ifdef _WIN32

#include <windows.h>

#include <climits>
#include <new>

#include "common/system_strings.h"
#include "engine/job_files.h"
#include "engine/system_reason.h"
#include "engine/windows_file_problem.h"

namespace {

bool fail_with_errno(FileProblem* problem, const std::string& path, int error) {
  if (problem) *problem = {path, system_reason(error), error};
  return false;
}

bool fail_with_code(FileProblem* problem, const std::string& path, DWORD code) {
  if (problem) *problem = windows_file_problem(path, code);
  return false;
}

}  // namespace

bool read_job_file(const std::string& path, std::vector<uint8_t>& bytes, FileProblem* problem) {
  const std::wstring wide_path = windows_path(path);
  if (wide_path.empty()) return fail_with_errno(problem, path, ENOENT);
  const DWORD attributes = GetFileAttributesW(wide_path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fail_with_errno(problem, path, EISDIR);
  HANDLE file = CreateFileW(wide_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail_with_code(problem, path, GetLastError());
  struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() { CloseHandle(handle); }
  } closer{file};

  if (GetFileType(file) != FILE_TYPE_DISK) return fail_with_errno(problem, path, EINVAL);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return fail_with_code(problem, path, GetLastError());
  // The image buffer is addressed with int offsets.
  if (size.QuadPart > INT_MAX) return fail_with_errno(problem, path, EFBIG);
  try {
    bytes.assign(static_cast<size_t>(size.QuadPart), 0);
  } catch (const std::bad_alloc&) {
    return fail_with_errno(problem, path, ENOMEM);
  }
  size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    if (!ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr))
      return fail_with_code(problem, path, GetLastError());
    if (n == 0) break;  // the file shrank since its size was taken: what is there is all there is
    got += n;
  }
  bytes.resize(got);
  return true;
}

#endif  // _WIN32
