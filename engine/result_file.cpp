// The result file of a dump or save read (POSIX). It replaces an existing file
// only once it is complete, so a full disk or a failing drive never costs the
// user the file they already had, and it is started before the cartridge is
// read, so a folder that cannot take it shows before the user waits for a dump.
//
// Where the system allows it the temporary file has no name until the commit
// (O_TMPFILE): a tool that is killed, or that leaves while a job hangs in the
// device, then leaves nothing behind. Elsewhere it is a named file beside the
// target, removed on every way out short of a crash.
#ifndef _WIN32  // the Windows form is in result_file_windows.cpp

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "engine/job_files.h"
#include "engine/system_reason.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links itself
constexpr size_t kRandomPartLength = 6;
std::atomic<bool> named_only{false};

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: a symbolic link (or a chain of them) is
// followed to its target, which may not exist yet.
bool follow_links(std::string& path, int& error) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;  // a new file
      error = errno;
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    path = (!link.empty() && link[0] == '/') ? link : folder_of(path) + "/" + link;
  }
  error = ELOOP;
  return false;
}

// The first `limit` bytes of a UTF-8 name, not cutting a character in two.
std::string leading_part(const std::string& name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

}  // namespace

struct ResultFile::State {
  int folder = -1;         // the target's folder
  int fd = -1;             // the temporary file
  std::string target;      // the file to replace, links followed
  std::string temp_name;   // empty while the temporary file has no name
  bool unnamed = false;

  ~State() {
    if (fd >= 0) ::close(fd);
    if (!temp_name.empty()) ::unlinkat(folder, temp_name.c_str(), 0);
    if (folder >= 0) ::close(folder);
  }

  // A name for the temporary file beside the target that the folder accepts:
  // the target's name, cut to leave room for the random part when it is near
  // the file-name limit.
  std::string temporary_name(std::mt19937& random) const {
    long limit = ::fpathconf(folder, _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    const size_t room = static_cast<size_t>(limit) - kRandomPartLength - 1;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = leading_part(name_of(target), room) + ".";
    for (size_t i = 0; i < kRandomPartLength; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
  }

  int open_named(mode_t mode) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporary_name(random);
      fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        temp_name = name;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
};

ResultFile::ResultFile() = default;
ResultFile::~ResultFile() = default;

void ResultFile::use_named_temporaries_only(bool on) { named_only.store(on); }

void ResultFile::discard() { state_.reset(); }

bool ResultFile::create(const std::string& target, FileProblem* problem) {
  discard();
  auto fail = [&](const std::string& path, int error) {
    if (problem) *problem = {path, system_reason(error), error};
    state_.reset();
    return false;
  };
  if (target.empty()) return fail(target, ENOENT);
  auto state = std::make_unique<State>();
  state->target = target;
  int error = 0;
  if (!follow_links(state->target, error)) return fail(target, error);
  if (name_of(state->target).empty()) return fail(target, EISDIR);

  mode_t mode = 0666;  // less the user's umask, like any new file
  bool replacing = false;
  struct stat old;
  if (::stat(state->target.c_str(), &old) == 0) {
    // Only an ordinary file is replaced; a folder or a device keeps its place.
    if (!S_ISREG(old.st_mode)) return fail(state->target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    mode = old.st_mode & 07777;
    replacing = true;
  }

  state->folder = ::open(folder_of(state->target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (state->folder < 0) return fail(state->target, errno);

  // The unnamed file is given its name through /proc at the commit; without
  // /proc that would fail only after the whole cartridge was read.
  if (!named_only.load() && ::access("/proc/self/fd", X_OK) == 0) {
    state->fd = ::openat(state->folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    state->unnamed = state->fd >= 0;
  }
  if (state->fd < 0) {
    error = state->open_named(mode);
    if (error) return fail(state->target, error);
  }
  // The new file gets the old one's permissions, whatever the umask says.
  if (replacing) ::fchmod(state->fd, mode);
  state_ = std::move(state);
  return true;
}

bool ResultFile::commit(const uint8_t* data, size_t length, FileProblem* problem) {
  if (!state_) {
    if (problem) *problem = {std::string(), system_reason(EBADF), EBADF};
    return false;
  }
  State& s = *state_;
  auto fail = [&](int error) {
    if (problem) *problem = {s.target, system_reason(error), error};
    discard();
    return false;
  };
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(s.fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) return fail(ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (::fsync(s.fd) != 0) return fail(errno);

  if (s.unnamed) {
    std::mt19937 random(std::random_device{}());
    const std::string own = "/proc/self/fd/" + std::to_string(s.fd);
    for (int attempt = 0; s.temp_name.empty(); ++attempt) {
      const std::string name = s.temporary_name(random);
      if (::linkat(AT_FDCWD, own.c_str(), s.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        s.temp_name = name;
      else if (errno != EEXIST || attempt >= 100)
        return fail(errno);
    }
  }
  if (::renameat(s.folder, s.temp_name.c_str(), s.folder, name_of(s.target).c_str()) != 0) return fail(errno);
  s.temp_name.clear();
  // The new name itself must survive a power cut too.
  ::fsync(s.folder);
  state_.reset();
  return true;
}

#endif  // _WIN32
