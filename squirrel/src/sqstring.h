// Interned, immutable strings with a cached hash.
#pragma once

#include "sqobject.h"

SQHash HashString(const char* s, size_t len);

// Writes i in decimal (as "%d" does) into buf, which holds at least 12 bytes;
// returns the length, without the terminating NUL it also writes.
size_t FormatInteger(char* buf, SQInteger i);

struct SQString : public SQRefCounted {
  SQSharedState* _ss = nullptr;
  SQString* _next = nullptr;  // chain in the intern table
  SQInteger _len = 0;
  SQHash _hash = 0;
  char _val[1];
  static SQString* Create(SQSharedState* ss, const char* s, SQInteger len = -1);
  void Release() override;
};

class SQStringTable {
 public:
  explicit SQStringTable(SQSharedState* ss);
  ~SQStringTable();
  SQString* Add(const char* s, SQInteger len);
  // Interns a + b without building the joined text first: a lookup that finds
  // the string costs no copy, and a new one is copied once.
  SQString* Concat(const char* a, SQInteger alen, const char* b, SQInteger blen);
  void Remove(SQString* s);

 private:
  void Resize(size_t size);
  SQString* NewString(SQHash h, size_t b, SQInteger len);
  SQSharedState* _ss;
  SQString** _buckets = nullptr;
  size_t _numbuckets = 0;
  size_t _count = 0;
};

inline SQObjectPtr MakeString(SQSharedState* ss, const char* s, SQInteger len = -1) {
  return MakeObj(OT_STRING, SQString::Create(ss, s, len));
}
#define _stringval(o) ((o)._unVal.pString->_val)
#define _string(o) ((o)._unVal.pString)
