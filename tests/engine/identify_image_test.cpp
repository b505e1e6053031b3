// Naming a ROM image from the file alone: by its contents, by its key, or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "cartdb/indexed_tables.h"
#include "common/crc32.h"
#include "device/platform.h"
#include "engine/identify_image.h"
#include "sim/test_rom.h"

namespace {

// Fails the test on any use: verifying an image must never reach a dumper.
class NoVolumes : public VolumePlatform {
 public:
  std::vector<VolumeInfo> volumes() override {
    ADD_FAILURE() << "volumes listed";
    return {};
  }
  std::string file_path(const std::string& root, const char* name) override { return root + "/" + name; }
  long read_uncached(const std::string& path, void*, size_t, uint64_t) override {
    ADD_FAILURE() << "read " << path;
    return -1;
  }
  long write_file(const std::string& path, const void*, size_t) override {
    ADD_FAILURE() << "wrote " << path;
    return 0;
  }
};

struct Image {
  std::vector<uint8_t> bytes;
  uint32_t prg, chr, key;
};

Image image_of(const sim::TestRomSpec& shape) {
  Image i{sim::make_test_rom(shape), 0, 0, 0};
  const size_t prg = shape.prg_kb * 1024;
  i.prg = crc32(i.bytes.data() + 16, prg);
  i.chr = crc32(i.bytes.data() + 16 + prg, shape.chr_kb * 1024);
  i.key = crc32(i.bytes.data() + 16 + prg - 8192, 8192);
  return i;
}

class ImageCheck : public ::testing::Test {
 protected:
  void SetUp() override { set_volume_platform(&noVolumes); }
  void TearDown() override { set_volume_platform(nullptr); }

  // The records as they stand now, indexed as the built-in tables are.
  const CartridgeTables& tables() {
    indexed = std::make_unique<IndexedTables>(records.data(), records.size(), nullptr, 0);
    return indexed->tables();
  }

  NoVolumes noVolumes;
  std::vector<CartridgeRecord> records;
  std::unique_ptr<IndexedTables> indexed;
};

}  // namespace

TEST_F(ImageCheck, ContentsNameTheDumpAndTheKeyNamesTheCartridge) {
  sim::TestRomSpec shape{4, 128, 64};
  const Image good = image_of(shape);
  shape.pattern = 9;
  const Image other = image_of(shape);
  records = {
      {u"Key Only (Japan)", 0, 0, 0x1234, 131072, 0x5678, 65536, other.key, 4},
      {u"Exact (Japan)", 0, 0, good.prg, 131072, good.chr, 65536, good.key, 4},
      {u"Same Contents Later (Pirate)", 0, 0, good.prg, 131072, good.chr, 65536, 0, 4},
  };

  ImageIdentity id;
  ASSERT_EQ(identify_image_bytes(good.bytes, tables(), &id), ImageProblem::None);
  EXPECT_EQ(id.prgCRC, good.prg);
  EXPECT_EQ(id.chrCRC, good.chr);
  EXPECT_EQ(id.key, good.key);
  EXPECT_EQ((std::vector<int>{id.mapper, id.prgSize, id.chrSize}), (std::vector<int>{4, 131072, 65536}));
  ASSERT_NE(id.sameContent, nullptr);
  EXPECT_EQ(std::u16string(id.sameContent->title), u"Exact (Japan)");

  ImageIdentity byKey;
  ASSERT_EQ(identify_image_bytes(other.bytes, tables(), &byKey), ImageProblem::None);
  EXPECT_EQ(byKey.sameContent, nullptr);
  ASSERT_TRUE(byKey.keyFound);
  EXPECT_EQ(std::u16string(byKey.keyInfo.title), u"Key Only (Japan)");

  records.clear();
  ImageIdentity unknown;
  ASSERT_EQ(identify_image_bytes(good.bytes, tables(), &unknown), ImageProblem::None);
  EXPECT_EQ(unknown.sameContent, nullptr);
  EXPECT_FALSE(unknown.keyFound);
}

TEST_F(ImageCheck, TrainerAndNes2HeaderAreRead) {
  const Image plain = image_of({1, 32, 8});
  // A 512-byte trainer before PRG, and NES 2.0: mapper bits in byte 8, the
  // PRG size written as 2^15 x 1 (byte 4 0x3C with the size nibble of byte 9 all ones).
  std::vector<uint8_t> bytes = plain.bytes;
  bytes[6] |= 0x04;
  bytes.insert(bytes.begin() + 16, 512, 0xEE);
  bytes[7] = (bytes[7] & 0xF0) | 0x08;
  bytes[8] = 0x01;
  bytes[4] = 0x3C;
  bytes[9] = 0x0F;
  ImageIdentity id;
  ASSERT_EQ(identify_image_bytes(bytes, tables(), &id), ImageProblem::None);
  EXPECT_EQ(id.prgCRC, plain.prg);
  EXPECT_EQ(id.chrCRC, plain.chr);
  EXPECT_EQ(id.key, plain.key);
  EXPECT_EQ(id.mapper, 0x101);
}

TEST_F(ImageCheck, FilesThatAreNotWholeImagesAreRefused) {
  std::vector<uint8_t> image = image_of({0, 32, 8}).bytes;
  ImageIdentity id;
  EXPECT_EQ(identify_image_bytes(std::vector<uint8_t>(image.begin(), image.end() - 1), tables(), &id),
            ImageProblem::Truncated);
  std::vector<uint8_t> noPrg = image;
  noPrg[4] = 0;
  EXPECT_EQ(identify_image_bytes(noPrg, tables(), &id), ImageProblem::Truncated);
  std::vector<uint8_t> foreign = image;
  foreign[3] = 0x1B;
  EXPECT_EQ(identify_image_bytes(foreign, tables(), &id), ImageProblem::NotInes);
  EXPECT_EQ(identify_image_bytes({'N', 'E', 'S'}, tables(), &id), ImageProblem::NotInes);
  EXPECT_EQ(identify_image("/nonexistent/x.nes", tables(), &id), ImageProblem::Unreadable);

  const auto path = std::filesystem::temp_directory_path() / "vu3-identify-image.nes";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                               static_cast<std::streamsize>(image.size()));
  EXPECT_EQ(identify_image(path.string(), builtin_tables(), &id), ImageProblem::None);
  EXPECT_EQ(id.prgSize, 32768);
  std::filesystem::remove(path);
}
