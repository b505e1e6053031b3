// The result file of a dump or save read replaces an existing file only once it
// is complete, so a full disk or a failing drive never costs the user the file
// they already had.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "device/channel.h"
#include "engine/transfer_job.h"

long write_result_file(const char* path, const uint8_t* data, long length) {
  if (!path || !*path) return 0;
  std::string temp = std::string(path) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return 0;
  // mkstemp makes the file private; give it the mode the old file had, or an
  // ordinary one.
  struct stat old;
  ::fchmod(fd, ::stat(path, &old) == 0 ? (old.st_mode & 07777) : 0644);
  ::close(fd);

  long written = write_host_file(temp.c_str(), data, length);
  if (written == length) {
    const int sync_fd = ::open(temp.c_str(), O_RDONLY);
    if (sync_fd < 0 || ::fsync(sync_fd) != 0) written = -1;
    if (sync_fd >= 0) ::close(sync_fd);
  }
  if (written != length || std::rename(temp.c_str(), path) != 0) {
    ::unlink(temp.c_str());
    return written == length ? -1 : written;
  }
  return written;
}
