// The interface translations for a front end without Qt: reads the same .qm
// files the window loads and looks texts up the way the window does (by
// context and English source text), so both show the same words.
//
// A .qm file is a 16-byte signature followed by sections, each a tag byte and
// a 32-bit big-endian length. The hash section pairs the hash of a source text
// with the offset of its message in the message section; a message is a list
// of tagged fields (translation in UTF-16BE, source text, context, comment).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MessageCatalog {
 public:
  // Replaces the catalog with the file at `path`. False (and an empty
  // catalog, so every text stays English) when it cannot be read or is not a
  // translation file.
  bool load(const std::string& path);
  bool load_bytes(std::vector<uint8_t> bytes);

  bool empty() const { return messages_.empty(); }

  // The translation of `source` in `context`, in UTF-8; `source` itself when
  // the catalog has none.
  std::string lookup(const char* context, const char* source) const;

 private:
  struct HashEntry {
    uint32_t hash;
    uint32_t offset;
  };

  bool find(const std::string& context, const std::string& source, std::string* translation) const;

  std::vector<uint8_t> messages_;
  std::vector<HashEntry> hashes_;
};

// The hash a .qm file keys a message on: over the source text's bytes
// followed by the comment's.
uint32_t qm_hash(const std::string& sourceAndComment);
