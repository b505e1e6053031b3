// Mount table parsing and the removability rule of the Linux platform layer.
#include "device/linux_volumes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Mount points in mountinfo escape space, tab, newline and backslash as \ooo.
std::string decode_octal_escapes(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

bool parse_device_number(const std::string& text, unsigned& major, unsigned& minor) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  try {
    size_t used = 0;
    unsigned long ma = std::stoul(text.substr(0, colon), &used);
    if (used != colon) return false;
    unsigned long mi = std::stoul(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1) return false;
    major = static_cast<unsigned>(ma);
    minor = static_cast<unsigned>(mi);
    return true;
  } catch (...) {
    return false;
  }
}

bool is_network_or_fuse(const std::string& fs_type) {
  static const char* const kNetwork[] = {"nfs",  "nfs4",      "cifs", "smb3",  "smbfs", "ncpfs", "9p",
                                         "afs",  "ceph",      "coda", "gfs2",  "ocfs2", "lustre",
                                         "davfs", "glusterfs", "sshfs", "virtiofs"};
  for (const char* name : kNetwork) {
    if (fs_type == name) return true;
  }
  // Every FUSE mount (fuse, fuseblk, fuse.sshfs, the virtual dumper's own …):
  // what lies behind it cannot be told from here.
  return fs_type.compare(0, 4, "fuse") == 0;
}

std::vector<std::string> path_components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

class RealSysfs : public SysfsView {
 public:
  std::optional<std::string> block_device_path(unsigned major, unsigned minor) override {
    std::string link = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    char resolved[4096];
    if (!::realpath(link.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
  }
  std::optional<std::string> removable_flag(const std::string& disk) override {
    std::ifstream in("/sys/block/" + disk + "/removable");
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
  }
};

}  // namespace

std::vector<MountEntry> parse_mountinfo(const std::string& text) {
  // Line: id parent major:minor root mount-point options [optional…] - type source super-options
  std::vector<MountEntry> entries;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields = split_fields(line);
    auto dash = std::find(fields.begin(), fields.end(), "-");
    if (dash == fields.end() || dash - fields.begin() < 6 || fields.end() - dash < 3) continue;
    MountEntry entry;
    if (!parse_device_number(fields[2], entry.major, entry.minor)) continue;
    entry.mount_point = decode_octal_escapes(fields[4]);
    entry.fs_type = *(dash + 1);
    entry.source = decode_octal_escapes(*(dash + 2));
    entries.push_back(std::move(entry));
  }
  return entries;
}

SysfsView& system_sysfs() {
  static RealSysfs sysfs;
  return sysfs;
}

bool is_removable_mount(const MountEntry& entry, SysfsView& sysfs) {
  if (is_network_or_fuse(entry.fs_type)) return false;
  // Pseudo filesystems (proc, sysfs, tmpfs, overlay …) have no block device;
  // major 0 is the kernel's anonymous device range.
  if (entry.major == 0) return false;
  std::optional<std::string> device = sysfs.block_device_path(entry.major, entry.minor);
  if (!device) return false;

  // .../<bus path>/block/<disk>[/<partition>]
  std::vector<std::string> parts = path_components(*device);
  auto block = std::find(parts.begin(), parts.end(), "block");
  if (block == parts.end() || block + 1 == parts.end()) return false;
  const std::string& disk = *(block + 1);

  std::optional<std::string> flag = sysfs.removable_flag(disk);
  if (flag && !flag->empty() && (*flag)[0] == '1') return true;
  for (auto part = parts.begin(); part != block; ++part) {
    if (part->compare(0, 3, "usb") == 0 || part->compare(0, 3, "mmc") == 0) return true;
  }
  return false;
}

std::vector<VolumeInfo> volumes_from_mountinfo(const std::string& mountinfo, SysfsView& sysfs) {
  // Later lines mount over earlier ones at the same point; the map keeps the
  // last and orders by bytes, independent of the locale.
  std::map<std::string, VolumeInfo> by_mount_point;
  for (const MountEntry& entry : parse_mountinfo(mountinfo)) {
    VolumeInfo volume;
    volume.root = entry.mount_point;
    volume.removable = is_removable_mount(entry, sysfs);
    by_mount_point[entry.mount_point] = volume;
  }
  std::vector<VolumeInfo> volumes;
  volumes.reserve(by_mount_point.size());
  for (auto& [mount_point, volume] : by_mount_point) volumes.push_back(std::move(volume));
  return volumes;
}
