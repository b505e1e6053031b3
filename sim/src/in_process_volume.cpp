#include "sim/in_process_volume.h"

namespace sim {

InProcessVolume::InProcessVolume(VirtualDumper& dumper, std::string root) {
  volumes_.push_back({VolumeInfo{std::move(root), true}, &dumper});
}

void InProcessVolume::add_volume(std::string root, bool removable, VirtualDumper* dumper) {
  volumes_.push_back({VolumeInfo{std::move(root), removable}, dumper});
}

void InProcessVolume::add_volume_front(std::string root, bool removable, VirtualDumper* dumper) {
  volumes_.insert(volumes_.begin(), {VolumeInfo{std::move(root), removable}, dumper});
}

std::vector<VolumeInfo> InProcessVolume::volumes() {
  std::vector<VolumeInfo> list;
  for (const auto& v : volumes_)
    if (!(v.dumper && v.dumper->vanished())) list.push_back(v.info);
  return list;
}

std::string InProcessVolume::file_path(const std::string& root, const char* name) {
  if (!root.empty() && root.back() == '/') return root + name;
  return root + "/" + name;
}

const InProcessVolume::Volume* InProcessVolume::at(const std::string& folder) const {
  std::string wanted = folder;
  while (!wanted.empty() && wanted.back() == '/') wanted.pop_back();
  for (const auto& v : volumes_) {
    std::string root = v.info.root;
    while (!root.empty() && root.back() == '/') root.pop_back();
    if (root == wanted) return v.dumper && v.dumper->vanished() ? nullptr : &v;
  }
  return nullptr;
}

VirtualDumper* InProcessVolume::resolve(const std::string& path, std::string& name) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return nullptr;
  name = path.substr(slash + 1);
  const Volume* volume = at(path.substr(0, slash));
  return volume && volume->dumper && VirtualDumper::has_file(name) ? volume->dumper : nullptr;
}

bool InProcessVolume::volume_identity(const std::string& root, std::string* identity) {
  if (!at(root)) return false;
  *identity = "in-process:" + root;
  return true;
}

long InProcessVolume::read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) {
  std::string name;
  VirtualDumper* dumper = resolve(path, name);
  if (!dumper || !dst) return -1;
  return dumper->read(name, static_cast<uint8_t*>(dst), length, offset);
}

long InProcessVolume::write_file(const std::string& path, const void* src, size_t length) {
  std::string name;
  VirtualDumper* dumper = resolve(path, name);
  if (!dumper) return 0;
  return dumper->write(name, static_cast<const uint8_t*>(src), length);
}

}  // namespace sim
