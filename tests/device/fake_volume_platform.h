// An in-memory VolumePlatform: volumes with removable flags and a map of files,
// recording every read and write so tests can see what reached the "device".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "device/platform.h"

class FakeVolumePlatform : public VolumePlatform {
 public:
  struct Read {
    std::string path;
    size_t length;
    uint64_t offset;
    const void* destination;
  };

  std::vector<VolumeInfo> volume_list;
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<Read> reads;
  int writes = 0;
  bool fail_create = false;

  void add_volume(const std::string& root, bool removable) { volume_list.push_back({root, removable}); }
  // An identity file with 16 readable bytes at 0x8000, each byte `fill`.
  void add_identity_file(const std::string& root, uint8_t fill = 0xA5);
  const std::vector<uint8_t>* file(const std::string& path) const;

  std::vector<VolumeInfo> volumes() override { return volume_list; }
  std::string file_path(const std::string& root, const char* name) override { return root + "/" + name; }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override;
  long write_file(const std::string& path, const void* src, size_t length) override;
};

// Installs a fresh fake for one test, with the dumper at "/dumper", and
// restores the system platform and a clear override afterwards.
class FakeVolumeScope {
 public:
  FakeVolumeScope();
  ~FakeVolumeScope();
  FakeVolumePlatform fake;
  // The command file as last written to the dumper.
  const std::vector<uint8_t>& command_file() const;
};
