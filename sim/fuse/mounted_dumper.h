// The virtual dumper as a mounted FUSE 3 volume with the dumper's three files.
// A command file runs when it is closed (flush or release): a large request
// reaches the volume in several write calls. Every file is opened direct_io,
// so each read reaches the firmware and sees the effect of the last command.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "sim/virtual_dumper.h"

struct fuse;

namespace sim {

struct OpenCommandFile;

class MountedDumper {
 public:
  // `dumper` must outlive the mount.
  explicit MountedDumper(VirtualDumper& dumper);
  ~MountedDumper();
  MountedDumper(const MountedDumper&) = delete;
  MountedDumper& operator=(const MountedDumper&) = delete;

  // Mounts on an existing folder. False with a reason when it cannot.
  bool mount(const std::string& mountpoint, std::string* error);
  // Serves requests on a thread of its own until unmount().
  void serve_in_background();
  // Serves requests on this thread until the volume is unmounted or the
  // process gets SIGINT, SIGTERM or SIGHUP; then unmounts.
  int serve_until_unmounted();
  void unmount();

  // Guards the dumper against the serving thread; hold it to look at the dumper.
  std::mutex& lock() { return mutex_; }
  VirtualDumper& dumper() { return dumper_; }

  // Command files open for writing; released by the kernel when closed, or
  // freed here when the volume goes away first.
  OpenCommandFile* open_command_file();
  void close_command_file(OpenCommandFile* file);

 private:
  VirtualDumper& dumper_;
  std::mutex mutex_;
  struct fuse* fuse_ = nullptr;
  std::thread thread_;
  std::string mountpoint_;
  std::set<OpenCommandFile*> open_files_;
};

// Whether this process can mount FUSE volumes; the reason when it cannot.
bool fuse_mounting_possible(std::string* reason);

}  // namespace sim
