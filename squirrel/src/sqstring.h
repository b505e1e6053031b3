// Interned, immutable strings with a cached hash.
#pragma once

#include "sqobject.h"

// The hash that places a string key in a table. It reads only the head of a
// long string; slots, and so iteration order, follow from its exact value.
SQHash HashString(const char* s, size_t len);

// Writes i in decimal (as "%d" does) into buf, which holds at least 12 bytes;
// returns the length, without the terminating NUL it also writes.
size_t FormatInteger(char* buf, SQInteger i);

struct SQString : public SQRefCounted {
  SQSharedState* _ss = nullptr;
  SQString* _next = nullptr;  // chain in the intern table
  SQInteger _len = 0;
  SQHash _internhash = 0;
  // Most strings built at run time (concatenation results) never become
  // table keys, so the key hash is worked out on first use only.
  SQHash _hash = 0;
  bool _hashready = false;
  char _val[1];
  static SQString* Create(SQSharedState* ss, const char* s, SQInteger len = -1);
  void Release() override;
  SQHash KeyHash() { return __builtin_expect(_hashready, 1) ? _hash : FirstKeyHash(); }
  SQHash FirstKeyHash();
};

class SQStringTable {
 public:
  explicit SQStringTable(SQSharedState* ss);
  ~SQStringTable();
  SQString* Add(const char* s, SQInteger len);
  // Interns a + b, copying the two parts once.
  SQString* Concat(const char* a, SQInteger alen, const char* b, SQInteger blen);
  // Appends b to s in place, for a caller holding the only reference to s
  // (and no weak one). Returns s, which may have moved and is updated, or an
  // equal string interned already, which the caller takes instead of s and
  // then releases s; null when s has no room of its kind for the text, and s
  // is left as it was.
  SQString* Extend(SQString*& s, const char* b, SQInteger blen);
  void Remove(SQString* s);

 private:
  void Resize(size_t size);
  SQString* Find(SQHash h, const char* s, SQInteger len) const;
  SQString* Allocate(SQInteger len);
  void Free(SQString* s);
  void Link(SQString* s, SQHash h);
  bool Unlink(SQString* s);
  SQSharedState* _ss;
  SQString** _buckets = nullptr;
  size_t _numbuckets = 0;
  size_t _count = 0;
  // Freed blocks of short strings, kept for reuse: scripts that build keys
  // free and make strings of the same few sizes at a high rate.
  void* _spare[2] = {nullptr, nullptr};
  size_t _nspare[2] = {0, 0};
};

inline SQObjectPtr MakeString(SQSharedState* ss, const char* s, SQInteger len = -1) {
  return MakeObj(OT_STRING, SQString::Create(ss, s, len));
}
#define _stringval(o) ((o)._unVal.pString->_val)
#define _string(o) ((o)._unVal.pString)
