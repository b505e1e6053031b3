#include "sqstring.h"

#include <cstdlib>

#include "sqstate.h"

SQHash HashString(const char* s, size_t len) {
  SQHash h = (SQHash)len;
  size_t step = (len >> 5) | 1;
  for (; len >= step; len -= step) h = h ^ ((h << 5) + (h >> 2) + (unsigned short)(unsigned char)*(s++));
  return h;
}

SQString* SQString::Create(SQSharedState* ss, const char* s, SQInteger len) {
  if (len < 0) len = (SQInteger)strlen(s);
  return ss->_stringtable->Add(s, len);
}

void SQString::Release() {
  _ss->_stringtable->Remove(this);
}

SQStringTable::SQStringTable(SQSharedState* ss) : _ss(ss) { Resize(64); }

SQStringTable::~SQStringTable() {
  // Strings still alive are owned by nobody at shutdown; free them.
  for (size_t i = 0; i < _numbuckets; i++) {
    SQString* s = _buckets[i];
    while (s) {
      SQString* n = s->_next;
      s->~SQString();
      free(s);
      s = n;
    }
  }
  free(_buckets);
}

void SQStringTable::Resize(size_t size) {
  SQString** nb = (SQString**)calloc(size, sizeof(SQString*));
  if (!nb) throw std::bad_alloc();
  for (size_t i = 0; i < _numbuckets; i++) {
    SQString* s = _buckets[i];
    while (s) {
      SQString* n = s->_next;
      size_t h = s->_hash & (size - 1);
      s->_next = nb[h];
      nb[h] = s;
      s = n;
    }
  }
  free(_buckets);
  _buckets = nb;
  _numbuckets = size;
}

SQString* SQStringTable::Add(const char* s, SQInteger len) {
  if (len > (1 << 26)) throw std::bad_alloc();
  SQHash h = HashString(s, (size_t)len);
  size_t b = h & (_numbuckets - 1);
  for (SQString* p = _buckets[b]; p; p = p->_next) {
    if (p->_len == len && p->_hash == h && memcmp(p->_val, s, (size_t)len) == 0) return p;
  }
  void* mem = malloc(sizeof(SQString) + (size_t)len);
  if (!mem) throw std::bad_alloc();
  SQString* ns = new (mem) SQString();
  memcpy(ns->_val, s, (size_t)len);
  ns->_val[len] = 0;
  ns->_len = len;
  ns->_hash = h;
  ns->_ss = _ss;
  ns->_next = _buckets[b];
  _buckets[b] = ns;
  if (++_count > _numbuckets) Resize(_numbuckets * 2);
  return ns;
}

void SQStringTable::Remove(SQString* s) {
  size_t b = s->_hash & (_numbuckets - 1);
  SQString** pp = &_buckets[b];
  while (*pp) {
    if (*pp == s) {
      *pp = s->_next;
      _count--;
      s->~SQString();
      free(s);
      return;
    }
    pp = &(*pp)->_next;
  }
}
