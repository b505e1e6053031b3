// A dump checked against small tables: what is verified, what is only unknown,
// and which part a warning names when Info had identified the cartridge.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "cartdb/indexed_tables.h"
#include "engine/dump_verification.h"

namespace {

const CartridgeRecord kCartridges[] = {
    // title, mirType, battery, prgCRC, prgSize, chrCRC, chrSize, keyCRC, mapper
    {u"麻雀 (Japan) (Rev 1)", 0, 0, 0xAAAA0001, 16384, 0xCCCC0001, 8192, 1, 0},
    {u"麻雀 (Japan) (Rev 2)", 0, 0, 0xAAAA0001, 16384, 0xCCCC0002, 8192, 1, 0},
    {u"No CHR ROM (USA)", 1, 0, 0xAAAA0003, 131072, 0, 0, 2, 2},
    {u"Contents unknown (USA)", 1, 0, 0, 32768, 0, 8192, 3, 0},
};
const IndexedTables kIndexed(kCartridges, std::size(kCartridges), nullptr, 0);

std::vector<std::string> lines(const DumpedImage& dump, uint32_t identified) {
  std::vector<std::string> out;
  for (const VerificationLine& line : verify_dump(kIndexed.tables(), dump, identified))
    out.push_back(line.text + line.suffix);
  return out;
}

const char kUnknown[] = "No known cartridge has these checksums.";
const char kCauses[] = "Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.";
const char kPrgWarning[] = "Warning: the PRG differs from the cartridge Info identified, which has ";
const char kChrWarning[] = "Warning: the CHR differs from the cartridge Info identified, which has ";

TEST(DumpVerification, LinesForEachOutcome) {
  struct Case {
    const char* name;
    DumpedImage dump;
    uint32_t identified;
    std::vector<std::string> lines;
  } cases[] = {
      {"known contents", {0xAAAA0001, 16384, 0xCCCC0002, 8192}, 0, {"Verified: 麻雀 (Japan) (Rev 2)"}},
      {"no CHR ROM: CRC 0 of nothing", {0xAAAA0003, 131072, 0, 0}, 0xAAAA0003, {"Verified: No CHR ROM (USA)"}},
      // A good dump of a sibling revision is no fault of the dump.
      {"another record than Info's", {0xAAAA0003, 131072, 0, 0}, 0xAAAA0001, {"Verified: No CHR ROM (USA)"}},
      {"same CRCs, other size", {0xAAAA0003, 262144, 0, 0}, 0, {kUnknown}},
      {"unknown, nothing identified", {0x12345678, 16384, 0x9ABCDEF0, 8192}, 0, {kUnknown}},
      {"identified PRG CRC no record has", {0x12345678, 16384, 0, 0}, 0x0BADF00D, {kUnknown}},
      {"PRG differs", {0x12345678, 16384, 0xCCCC0002, 8192}, 0xAAAA0001,
       {kUnknown, kPrgWarning + std::string("16KB, CRC 0xaaaa0001"), kCauses}},
      {"PRG size differs", {0xAAAA0001, 32768, 0xCCCC0001, 8192}, 0xAAAA0001,
       {kUnknown, kPrgWarning + std::string("16KB, CRC 0xaaaa0001"), kCauses}},
      // The CHR of neither revision; the first revision's stands in the text.
      {"CHR differs", {0xAAAA0001, 16384, 0x12345678, 8192}, 0xAAAA0001,
       {kUnknown, kChrWarning + std::string("8KB, CRC 0xcccc0001"), kCauses}},
      {"CHR size differs", {0xAAAA0003, 131072, 0x12345678, 8192}, 0xAAAA0003,
       {kUnknown, kChrWarning + std::string("0KB, CRC 0x0"), kCauses}},
      {"both differ", {0x1, 16384, 0x2, 8192}, 0xAAAA0001,
       {kUnknown, kPrgWarning + std::string("16KB, CRC 0xaaaa0001"),
        kChrWarning + std::string("8KB, CRC 0xcccc0001"), kCauses}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.dump, c.identified), c.lines) << c.name;
}

}  // namespace
