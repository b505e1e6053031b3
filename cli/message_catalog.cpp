#include "cli/message_catalog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/utf8.h"

namespace {

constexpr uint8_t kSignature[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                    0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};

// Section tags.
constexpr uint8_t kSectionHashes = 0x42;
constexpr uint8_t kSectionMessages = 0x69;

// Field tags inside a message.
enum Field : uint8_t {
  FieldEnd = 1,
  FieldSourceText16 = 2,
  FieldTranslation = 3,
  FieldContext16 = 4,
  FieldObsolete1 = 5,
  FieldSourceText = 6,
  FieldContext = 7,
  FieldComment = 8,
};

constexpr uint32_t kNullTranslation = 0xFFFFFFFFu;

uint32_t big_endian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::string utf16be_to_utf8(const uint8_t* p, size_t bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes; i += 2) text += static_cast<char16_t>((p[i] << 8) | p[i + 1]);
  return utf8_from_utf16(text.c_str());
}

}  // namespace

uint32_t qm_hash(const std::string& sourceAndComment) {
  uint32_t h = 0;
  for (unsigned char c : sourceAndComment) {
    h = (h << 4) + c;
    const uint32_t top = h & 0xF0000000u;
    if (top != 0) h ^= top >> 24;
    h &= ~top;
  }
  return h != 0 ? h : 1;
}

bool MessageCatalog::load(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in) {
    load_bytes({});
    return false;
  }
  return load_bytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool MessageCatalog::load_bytes(std::vector<uint8_t> bytes) {
  messages_.clear();
  hashes_.clear();
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    return false;

  std::vector<uint8_t> messages;
  std::vector<HashEntry> hashes;
  size_t at = sizeof kSignature;
  while (at + 5 <= bytes.size()) {
    const uint8_t tag = bytes[at];
    const uint32_t length = big_endian32(&bytes[at + 1]);
    at += 5;
    if (length > bytes.size() - at) return false;
    const uint8_t* data = bytes.data() + at;
    if (tag == kSectionMessages) messages.assign(data, data + length);
    if (tag == kSectionHashes) {
      for (uint32_t i = 0; i + 8 <= length; i += 8) hashes.push_back({big_endian32(data + i), big_endian32(data + i + 4)});
    }
    at += length;
  }
  if (messages.empty() || hashes.empty()) return false;
  // The file keeps them sorted; a damaged one must not break the search.
  std::stable_sort(hashes.begin(), hashes.end(),
                   [](const HashEntry& a, const HashEntry& b) { return a.hash < b.hash; });
  messages_ = std::move(messages);
  hashes_ = std::move(hashes);
  return true;
}

bool MessageCatalog::find(const std::string& context, const std::string& source, std::string* translation) const {
  const uint32_t hash = qm_hash(source);
  auto entry = std::lower_bound(hashes_.begin(), hashes_.end(), hash,
                                [](const HashEntry& e, uint32_t h) { return e.hash < h; });
  for (; entry != hashes_.end() && entry->hash == hash; ++entry) {
    // Fields a message leaves out match anything; those present must agree.
    bool matches = true;
    bool found = false;
    std::string text;
    size_t at = entry->offset;
    while (at < messages_.size()) {
      const uint8_t tag = messages_[at++];
      if (tag == FieldEnd) break;
      if (tag == FieldObsolete1) {
        at += 4;
        continue;
      }
      if (at + 4 > messages_.size()) return false;
      const uint32_t length = big_endian32(&messages_[at]);
      at += 4;
      if (tag == FieldTranslation && length == kNullTranslation) continue;
      if (length > messages_.size() - at) return false;
      const uint8_t* data = messages_.data() + at;
      const std::string raw(reinterpret_cast<const char*>(data), length);
      switch (tag) {
        case FieldTranslation:
          if (!found) text = utf16be_to_utf8(data, length);
          found = true;
          break;
        case FieldSourceText:
          matches = matches && raw == source;
          break;
        case FieldContext:
          matches = matches && raw == context;
          break;
        case FieldComment:
          matches = matches && raw.empty();
          break;
        case FieldSourceText16:
        case FieldContext16:
          break;
        default:
          return false;  // a field this reader does not know: its length cannot be trusted
      }
      at += length;
    }
    if (matches && found) {
      *translation = std::move(text);
      return true;
    }
  }
  return false;
}

std::string MessageCatalog::lookup(const char* context, const char* source) const {
  std::string translation;
  if (source && !messages_.empty() && find(context ? context : "", source, &translation) && !translation.empty())
    return translation;
  return source ? source : "";
}
