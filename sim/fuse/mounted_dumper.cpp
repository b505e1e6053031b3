#include "mounted_dumper.h"

#include <fuse.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <device/channel.h>

namespace sim {

// A command file open for writing collects its bytes until it is closed.
struct OpenCommandFile {
  std::vector<uint8_t> data;
  bool pending = false;
};

namespace {

// Far above the largest request the tool makes (a 64 KB save as byte writes is 32 MiB).
constexpr size_t kMaxRequest = size_t{64} << 20;

MountedDumper& self() { return *static_cast<MountedDumper*>(fuse_get_context()->private_data); }

// The file name of a path in the volume's root; empty for the root or anything deeper.
std::string file_name(const char* path) {
  if (path[0] != '/' || std::strchr(path + 1, '/')) return {};
  return path + 1;
}

bool is_command_file(const std::string& name) { return strcasecmp(name.c_str(), kCommandFile) == 0; }

bool listed(MountedDumper& m, const std::string& name) {
  if (!VirtualDumper::has_file(name)) return false;
  return !(strcasecmp(name.c_str(), kIdentityFile) == 0 && m.dumper().faults().identity_missing &&
           m.dumper().faults_act());
}

void* on_init(struct fuse_conn_info*, struct fuse_config* config) {
  config->direct_io = 1;
  config->kernel_cache = 0;
  config->attr_timeout = 0;
  config->entry_timeout = 0;
  config->negative_timeout = 0;
  return fuse_get_context()->private_data;
}

int on_getattr(const char* path, struct stat* st, struct fuse_file_info*) {
  MountedDumper& m = self();
  std::memset(st, 0, sizeof *st);
  // The files belong to whoever mounted the volume, dated when first looked at.
  static const time_t mounted_at = std::time(nullptr);
  st->st_uid = getuid();
  st->st_gid = getgid();
  st->st_atime = st->st_mtime = st->st_ctime = mounted_at;
  if (std::strcmp(path, "/") == 0) {
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
  }
  const std::string name = file_name(path);
  std::lock_guard<std::mutex> hold(m.lock());
  if (!listed(m, name)) return -ENOENT;
  st->st_mode = S_IFREG | (is_command_file(name) ? 0666 : 0444);
  st->st_nlink = 1;
  st->st_size = static_cast<off_t>(m.dumper().file_size(name));
  return 0;
}

int on_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, struct fuse_file_info*,
               enum fuse_readdir_flags) {
  if (std::strcmp(path, "/") != 0) return -ENOENT;
  MountedDumper& m = self();
  fill(buffer, ".", nullptr, 0, FUSE_FILL_DIR_PLUS);
  fill(buffer, "..", nullptr, 0, FUSE_FILL_DIR_PLUS);
  std::lock_guard<std::mutex> hold(m.lock());
  for (const char* name : {kIdentityFile, kCommandFile, kDataWindowFile})
    if (listed(m, name)) fill(buffer, name, nullptr, 0, FUSE_FILL_DIR_PLUS);
  return 0;
}

int open_file(const char* path, struct fuse_file_info* fi) {
  MountedDumper& m = self();
  const std::string name = file_name(path);
  std::lock_guard<std::mutex> hold(m.lock());
  if (!listed(m, name)) return -ENOENT;
  fi->direct_io = 1;
  fi->keep_cache = 0;
  const bool writing = (fi->flags & O_ACCMODE) != O_RDONLY;
  if (!writing) return 0;
  if (!is_command_file(name) || !m.dumper().command_file_writable()) return -EACCES;
  OpenCommandFile* file = m.open_command_file();
  // Opening for writing without truncation keeps the last request, as a file would.
  if (!(fi->flags & O_TRUNC)) {
    file->data.resize(m.dumper().file_size(name));
    if (!file->data.empty()) m.dumper().read(name, file->data.data(), file->data.size(), 0);
  } else {
    file->pending = true;  // an empty request still replaces the command file
  }
  fi->fh = reinterpret_cast<uint64_t>(file);
  return 0;
}

int on_open(const char* path, struct fuse_file_info* fi) { return open_file(path, fi); }

int on_create(const char* path, mode_t, struct fuse_file_info* fi) {
  if (!is_command_file(file_name(path))) return -EACCES;
  return open_file(path, fi);
}

int on_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
  const std::string name = file_name(path);
  if (!is_command_file(name)) return -EACCES;
  if (size < 0 || static_cast<size_t>(size) > kMaxRequest) return -EFBIG;
  if (fi && fi->fh) {
    auto* file = reinterpret_cast<OpenCommandFile*>(fi->fh);
    file->data.resize(static_cast<size_t>(size));
    file->pending = true;
  } else if (size == 0) {
    // A kernel without atomic O_TRUNC truncates by path before it opens; the
    // open that follows must not bring the last request back.
    MountedDumper& m = self();
    std::lock_guard<std::mutex> hold(m.lock());
    m.dumper().write(name, nullptr, 0);
  }
  return 0;
}

int on_read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info*) {
  MountedDumper& m = self();
  std::lock_guard<std::mutex> hold(m.lock());
  const long got = m.dumper().read(file_name(path), reinterpret_cast<uint8_t*>(buffer), size,
                                   static_cast<uint64_t>(offset));
  return got < 0 ? -EIO : static_cast<int>(got);
}

int on_write(const char*, const char* buffer, size_t size, off_t offset, struct fuse_file_info* fi) {
  if (!fi->fh) return -EBADF;
  if (offset < 0 || static_cast<size_t>(offset) + size > kMaxRequest) return -EFBIG;
  auto* file = reinterpret_cast<OpenCommandFile*>(fi->fh);
  const size_t end = static_cast<size_t>(offset) + size;
  if (file->data.size() < end) file->data.resize(end);
  std::memcpy(file->data.data() + offset, buffer, size);
  file->pending = true;
  return static_cast<int>(size);
}

// The request runs once, at the first flush or at release, whichever comes first.
int run_pending(const char* path, struct fuse_file_info* fi) {
  if (!fi->fh) return 0;
  auto* file = reinterpret_cast<OpenCommandFile*>(fi->fh);
  if (!file->pending) return 0;
  file->pending = false;
  MountedDumper& m = self();
  std::lock_guard<std::mutex> hold(m.lock());
  const long written = m.dumper().write(file_name(path), file->data.data(), file->data.size());
  return written == static_cast<long>(file->data.size()) ? 0 : -EIO;
}

int on_flush(const char* path, struct fuse_file_info* fi) { return run_pending(path, fi); }

int on_release(const char* path, struct fuse_file_info* fi) {
  run_pending(path, fi);
  if (fi->fh) {
    MountedDumper& m = self();
    std::lock_guard<std::mutex> hold(m.lock());
    m.close_command_file(reinterpret_cast<OpenCommandFile*>(fi->fh));
  }
  fi->fh = 0;
  return 0;
}

int on_utimens(const char* path, const struct timespec*, struct fuse_file_info*) {
  return is_command_file(file_name(path)) ? 0 : -EACCES;
}

struct fuse_operations make_operations() {
  struct fuse_operations ops {};
  ops.init = on_init;
  ops.getattr = on_getattr;
  ops.readdir = on_readdir;
  ops.open = on_open;
  ops.create = on_create;
  ops.truncate = on_truncate;
  ops.read = on_read;
  ops.write = on_write;
  ops.flush = on_flush;
  ops.release = on_release;
  ops.utimens = on_utimens;
  return ops;
}

}  // namespace

MountedDumper::MountedDumper(VirtualDumper& dumper) : dumper_(dumper) {}

MountedDumper::~MountedDumper() { unmount(); }

OpenCommandFile* MountedDumper::open_command_file() {
  auto* file = new OpenCommandFile;
  open_files_.insert(file);
  return file;
}

void MountedDumper::close_command_file(OpenCommandFile* file) {
  open_files_.erase(file);
  delete file;
}

bool MountedDumper::mount(const std::string& mountpoint, std::string* error) {
  if (fuse_) return true;
  static const struct fuse_operations operations = make_operations();
  const char* argv[] = {"vu3-virtual-dumper", "-o", "fsname=vu3-virtual-dumper,subtype=vu3"};
  struct fuse_args args = FUSE_ARGS_INIT(3, const_cast<char**>(argv));
  fuse_ = fuse_new(&args, &operations, sizeof operations, this);
  fuse_opt_free_args(&args);
  if (!fuse_) {
    if (error) *error = "cannot set up the FUSE volume";
    return false;
  }
  if (fuse_mount(fuse_, mountpoint.c_str()) != 0) {
    fuse_destroy(fuse_);
    fuse_ = nullptr;
    if (error) *error = "cannot mount a FUSE volume on " + mountpoint;
    return false;
  }
  mountpoint_ = mountpoint;
  return true;
}

void MountedDumper::serve_in_background() {
  if (fuse_ && !thread_.joinable()) thread_ = std::thread([this] { fuse_loop(fuse_); });
}

int MountedDumper::serve_until_unmounted() {
  if (!fuse_) return 1;
  struct fuse_session* session = fuse_get_session(fuse_);
  if (fuse_set_signal_handlers(session) != 0) return 1;
  const int result = fuse_loop(fuse_);
  fuse_remove_signal_handlers(session);
  unmount();
  return result == 0 ? 0 : 1;
}

void MountedDumper::unmount() {
  if (!fuse_) return;
  fuse_exit(fuse_);
  // Unmounting ends the connection, which wakes the serving thread's read.
  fuse_unmount(fuse_);
  if (thread_.joinable()) thread_.join();
  fuse_destroy(fuse_);
  fuse_ = nullptr;
  for (OpenCommandFile* file : open_files_) delete file;
  open_files_.clear();
}

bool fuse_mounting_possible(std::string* reason) {
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    if (reason) *reason = std::string("/dev/fuse is not usable: ") + std::strerror(errno);
    return false;
  }
  if (geteuid() != 0 && access("/usr/bin/fusermount3", X_OK) != 0 && access("/bin/fusermount3", X_OK) != 0) {
    if (reason) *reason = "not root and fusermount3 is not installed";
    return false;
  }
  return true;
}

}  // namespace sim
