#include "engine/identify.h"

#include <array>

#include "common/crc32.h"
#include "device/channel.h"
#include "engine/translatable.h"

namespace {

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string kilobytes(uint32_t bytes) { return ascii(std::to_string(bytes / 1024)) + u"KB"; }

std::u16string hex(uint32_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return ascii(out);
}

void add(IdentifyReport& report, const char* text, std::u16string suffix = {}) {
  report.lines.push_back(IdentifyLine{{}, text, std::move(suffix), {}});
}

IdentifyReport endWith(const char* text) {
  IdentifyReport report;
  add(report, text);
  return report;
}

// The settings lists hold mappers 0-255; NES 2.0 numbers above cannot be chosen,
// and the user must learn that MMC TYPE was not set for this cartridge.
constexpr int32_t kLastSelectableMapper = 255;

// "Title (MMC 242, PRG 512KB, CHR 0KB)": the values Info would set for a record.
std::u16string describe_other(const CartridgeTables& tables, const CartridgeRecord& record) {
  CartridgeInfo other{};
  describe_record(tables, record, &other);
  return std::u16string(other.title) + u" (MMC " + ascii(std::to_string(other.mapper)) + u", PRG " +
         kilobytes(other.prgSize) + u", CHR " + kilobytes(other.chrSize) + u")";
}

// The other records a key names, so that the user knows the settings may be
// those of another cartridge. Placeholders know nothing worth listing.
void add_shared_key_line(IdentifyReport& report, const CartridgeTables& tables, uint32_t key) {
  std::vector<const CartridgeRecord*> others;
  const CrcIndexRange all = records_with_key(tables, key);
  for (const CrcIndexEntry* e = all.begin; e != all.end; ++e) {
    const CartridgeRecord& record = tables.cartridges[e->position];
    if (e != all.begin && record.prgSize != 0) others.push_back(&record);
  }
  if (others.empty()) return;

  std::u16string listed;
  for (size_t i = 0; i < others.size() && i < kSharedKeyListed; ++i) {
    if (i > 0) listed += u"; ";
    listed += describe_other(tables, *others[i]);
  }
  if (others.size() <= kSharedKeyListed) {
    report.lines.push_back(IdentifyLine{
        {},
        QT_TRANSLATE_NOOP("MainTab", "Other cartridges have the same key, so the settings may need a change: %1"),
        {},
        {listed}});
  } else {
    report.lines.push_back(IdentifyLine{
        {},
        QT_TRANSLATE_NOOP("MainTab",
                          "Other cartridges have the same key, so the settings may need a change: %1 and %2 more"),
        {},
        {listed, ascii(std::to_string(others.size() - kSharedKeyListed))}});
  }
}

}  // namespace

int32_t save_ram_size(const char16_t* save) {
  if (save == nullptr || save[0] == u'-') return 0;
  return 8192;
}

IdentifyReport report_for_key(uint32_t key) { return report_for_key(builtin_tables(), key); }

IdentifyReport report_for_key(const CartridgeTables& tables, uint32_t key) {
  IdentifyReport report;
  report.closeWithSeparator = true;
  report.keyRead = true;
  report.key = key;

  CartridgeInfo info{};
  if (find_cartridge_in(tables, key, &info) == 0) {
    report.unknownCartridge = true;
    if (key == kBlankKey) {
      add(report, QT_TRANSLATE_NOOP("MainTab", "Find black Cartridge."));
      add(report, QT_TRANSLATE_NOOP("MainTab", "Also maybe it's broken or not insert a cartrigde."));
    } else {
      add(report, QT_TRANSLATE_NOOP("MainTab", "Cartridge information is not in built-in database."));
      add(report, QT_TRANSLATE_NOOP("MainTab", "Try manual-setting and dump."));
      add(report, QT_TRANSLATE_NOOP("MainTab", "Debug information: "), hex(key));
    }
    return report;
  }

  report.found = true;
  report.lines.push_back(IdentifyLine{u"\r\n", QT_TRANSLATE_NOOP("MainTab", "--Cartridge information--"), {}, {}});
  if (info.title) add(report, QT_TRANSLATE_NOOP("MainTab", "Title: "), info.title);
  if (info.description) add(report, QT_TRANSLATE_NOOP("MainTab", "Description: "), info.description);
  if (info.publisher) add(report, QT_TRANSLATE_NOOP("MainTab", "Publisher: "), info.publisher);
  if (info.date) add(report, QT_TRANSLATE_NOOP("MainTab", "Year: "), info.date);
  add(report, QT_TRANSLATE_NOOP("MainTab", "PRG Size: "), kilobytes(info.prgSize));
  add(report, QT_TRANSLATE_NOOP("MainTab", "CHR Size: "), kilobytes(info.chrSize));
  if (info.mapper > kLastSelectableMapper) {
    report.lines.push_back(IdentifyLine{
        {},
        QT_TRANSLATE_NOOP("MainTab",
                          "This cartridge uses mapper %1, which MMC TYPE cannot select: MMC TYPE stays as it was."),
        {},
        {ascii(std::to_string(info.mapper))}});
  }
  add_shared_key_line(report, tables, key);

  IdentifiedSettings& settings = report.settings;
  settings.mapper = info.mapper;
  settings.prgSize = static_cast<int32_t>(info.prgSize);
  settings.chrSize = static_cast<int32_t>(info.chrSize);
  settings.mirType = info.mirType;
  settings.prgCRC = info.prgCRC;
  settings.ramSize = save_ram_size(info.save);
  return report;
}

IdentifyReport identify_cartridge(uint8_t adapterFlag) {
  if (!find_dumper()) return endWith(QT_TRANSLATE_NOOP("MainTab", "Can not open RI Duduri."));
  if (init_device(adapterFlag) == 0) return endWith(QT_TRANSLATE_NOOP("MainTab", "Initialize device error."));
  if (DeviceOps.read_cpu == nullptr) return endWith(QT_TRANSLATE_NOOP("MainTab", "Read cartridge error."));

  // Both reads land in the same buffer; only their keys are compared.
  std::array<uint8_t, kKeyLength> buffer{};
  if (DeviceOps.read_cpu(kKeyAddress, buffer.data(), kKeyLength) != kKeyLength)
    return endWith(QT_TRANSLATE_NOOP("MainTab", "Read cartridge error."));
  const uint32_t first = crc32(buffer.data(), buffer.size());
  if (DeviceOps.read_cpu(kKeyAddress, buffer.data(), kKeyLength) != kKeyLength)
    return endWith(QT_TRANSLATE_NOOP("MainTab", "Read cartridge error."));
  const uint32_t second = crc32(buffer.data(), buffer.size());
  if (second != first) return endWith(QT_TRANSLATE_NOOP("MainTab", "The cassette is unstable, try to re-plug."));

  return report_for_key(first);
}
