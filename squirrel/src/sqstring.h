// Interned, immutable strings with a cached hash.
#pragma once

#include "sqobject.h"

SQHash HashString(const char* s, size_t len);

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
  void Remove(SQString* s);

 private:
  void Resize(size_t size);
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
