// Loading the file a job works from (POSIX). The file is opened without
// blocking and looked at before a byte is read: a FIFO or a device chosen by
// mistake must be refused, not waited on.
#ifndef _WIN32  // the Windows form is in read_job_file_windows.cpp

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "engine/job_files.h"
#include "engine/system_reason.h"

namespace {

bool fail(FileProblem* problem, const std::string& path, int error) {
  if (problem) *problem = {path, system_reason(error), error};
  return false;
}

}  // namespace

bool read_job_file(const std::string& path, std::vector<uint8_t>& bytes, FileProblem* problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(problem, path, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(problem, path, errno);
  if (!S_ISREG(st.st_mode)) return fail(problem, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  // The image buffer is addressed with int offsets.
  if (st.st_size > INT_MAX) return fail(problem, path, EFBIG);
  try {
    bytes.assign(static_cast<size_t>(st.st_size), 0);
  } catch (const std::bad_alloc&) {
    return fail(problem, path, ENOMEM);
  }
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(problem, path, errno);
    if (n == 0) break;  // the file shrank since fstat: what is there is all there is
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

#endif  // _WIN32
