#include "sqstring.h"

#include <cstdlib>

#include "sqstate.h"

// The hash reads only the first len / step characters, one after another; a
// long string is told apart by its length and its head. Table slots follow
// from it, so its exact value is part of the iteration order scripts see.
static inline size_t HashedPrefix(size_t len) {
  if (len < 64) return len;  // step 1: the common short string needs no divide
  uint32_t n = (uint32_t)len;  // strings stay far below 4 GB; a 32-bit divide is the quick one
  return n / ((n >> 5) | 1);
}

// Short keys like "k12" are the usual lookup; a call to memcmp costs more
// than comparing them in place.
static inline bool SameBytes(const char* a, const char* b, size_t n) {
  if (n > 16) return memcmp(a, b, n) == 0;
  for (size_t i = 0; i < n; i++)
    if (a[i] != b[i]) return false;
  return true;
}

static inline void CopyBytes(char* dst, const char* src, size_t n) {
  if (n > 16) {
    memcpy(dst, src, n);
    return;
  }
  for (size_t i = 0; i < n; i++) dst[i] = src[i];
}
static inline SQHash HashStep(SQHash h, char c) { return h ^ ((h << 5) + (h >> 2) + (SQHash)(unsigned char)c); }

SQHash HashString(const char* s, size_t len) {
  SQHash h = (SQHash)len;
  size_t n = HashedPrefix(len);
  for (size_t i = 0; i < n; i++) h = HashStep(h, s[i]);
  return h;
}

// The intern table's hash. A short string is hashed with the key hash, which
// reads all of it and is then ready for table use. A long one needs only to be
// told apart from others, so whole words are read instead of the key hash's
// one character at a time: its two ends and eight words spread between them,
// which still separates strings far better than the key hash, blind past the
// head, would. Its key hash waits until it becomes a key.
static const size_t kShortString = 16;

static inline uint64_t Load64(const char* p) {
  uint64_t v;
  memcpy(&v, p, 8);
  return v;
}

// A 64-bit finaliser: every input bit reaches every output bit.
static inline uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// The key hash of a + b, read from the two parts.
static SQHash HashJoined(const char* a, size_t alen, const char* b, size_t blen) {
  SQHash h = (SQHash)(alen + blen);
  size_t n = HashedPrefix(alen + blen);
  size_t na = n < alen ? n : alen;
  for (size_t i = 0; i < na; i++) h = HashStep(h, a[i]);
  for (size_t i = 0; i < n - na; i++) h = HashStep(h, b[i]);
  return h;
}

static SQHash InternHash(const char* s, size_t n) {
  if (n <= kShortString) return HashString(s, n);
  const uint64_t k = 0x9E3779B97F4A7C15ull;
  uint64_t ends = Mix((uint64_t)n * k ^ Load64(s)) ^ (Load64(s + 8) * k);
  ends = Mix(ends ^ Load64(s + n - 16)) ^ Load64(s + n - 8);
  uint64_t middle = 0;
  if (n > 32) {
    size_t stride = (n - 24) / 8;  // the eighth word ends before the tail
    const char* p = s + 8;
    // Two chains of four words, fully unrolled: a string grown piece by
    // piece is hashed anew at every piece.
    uint64_t odd = 0, even = 0;
    for (size_t i = 0; i < 4; i++) {
      odd = (odd ^ Load64(p + stride)) * k;
      even = (even ^ Load64(p + 2 * stride)) * k;
      p += 2 * stride;
    }
    middle = odd ^ (even >> 29) ^ (even << 35);
  }
  return (SQHash)Mix(ends ^ middle);
}

size_t FormatInteger(char* buf, SQInteger i) {
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // The magnitude, taken as unsigned so the minimum has one too.
  SQUnsignedInteger u = i < 0 ? 0u - (SQUnsignedInteger)i : (SQUnsignedInteger)i;
  // Most numbers in text are small: the short ones are counted first.
  size_t digits = u < 10 ? 1 : u < 100 ? 2 : u < 1000 ? 3 : u < 10000 ? 4 : 5;
  for (SQUnsignedInteger limit = 100000; digits < 10 && u >= limit; limit *= 10) digits++;
  size_t len = digits + (i < 0 ? 1 : 0);
  buf[len] = 0;
  // Two digits at a time, from the end.
  char* p = buf + len;
  while (u >= 100) {
    SQUnsignedInteger r = u % 100;
    u /= 100;
    p -= 2;
    p[0] = kPairs[2 * r];
    p[1] = kPairs[2 * r + 1];
  }
  if (u >= 10) {
    p -= 2;
    p[0] = kPairs[2 * u];
    p[1] = kPairs[2 * u + 1];
  } else {
    *--p = (char)('0' + u);
  }
  if (i < 0) *--p = '-';
  return len;
}

SQString* SQString::Create(SQSharedState* ss, const char* s, SQInteger len) {
  if (len < 0) len = (SQInteger)strlen(s);
  return ss->_stringtable->Add(s, len);
}

void SQString::Release() {
  _ss->_stringtable->Remove(this);
}

SQStringTable::SQStringTable(SQSharedState* ss) : _ss(ss) { Resize(64); }

// Short strings get blocks of one of two sizes (object and text), so any
// spare block of a size fits any string of its class.
static const size_t kBlockSizes[2] = {64, 96};
static const size_t kMaxSpare = 4096;

static inline size_t BlockSize(SQInteger len) { return sizeof(SQString) + (size_t)len; }

// The block class of a string, or -1 for one that gets a block of its own size.
static inline int BlockClass(SQInteger len) {
  size_t size = BlockSize(len);
  return size <= kBlockSizes[0] ? 0 : size <= kBlockSizes[1] ? 1 : -1;
}

// A longer string's own block is rounded up to one of eight sizes per power of
// two, so a string built by appending to it (`s += x`) grows in place most of
// the time. Its room follows from its length alone.
static inline size_t OwnBlockSize(SQInteger len) {
  size_t size = BlockSize(len);
  // The highest set bit, counted in 64 bits whatever the width of `long`
  // (32 bits on Windows).
  int top = 63 - __builtin_clzll((unsigned long long)size);
  size_t step = top >= 7 ? (size_t)1 << (top - 3) : 16;
  return (size + step - 1) & ~(step - 1);
}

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
  for (void*& list : _spare) {
    while (list) {
      void* n = *static_cast<void**>(list);
      free(list);
      list = n;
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
      size_t h = s->_internhash & (size - 1);
      s->_next = nb[h];
      nb[h] = s;
      s = n;
    }
  }
  free(_buckets);
  _buckets = nb;
  _numbuckets = size;
}

SQString* SQStringTable::Find(SQHash h, const char* s, SQInteger len) const {
  for (SQString* p = _buckets[h & (_numbuckets - 1)]; p; p = p->_next)
    if (p->_internhash == h && p->_len == len && SameBytes(p->_val, s, (size_t)len)) return p;
  return nullptr;
}

// A string of len bytes, not yet in the table; the caller fills its text.
SQString* SQStringTable::Allocate(SQInteger len) {
  if (len > (1 << 26)) throw std::bad_alloc();
  void* mem;
  int c = BlockClass(len);
  if (c >= 0 && _spare[c]) {
    mem = _spare[c];
    _spare[c] = *static_cast<void**>(mem);
    _nspare[c]--;
  } else {
    mem = malloc(c >= 0 ? kBlockSizes[c] : OwnBlockSize(len));
    if (!mem) throw std::bad_alloc();
  }
  SQString* ns = new (mem) SQString();
  ns->_val[len] = 0;
  ns->_len = len;
  ns->_ss = _ss;
  return ns;
}

void SQStringTable::Link(SQString* ns, SQHash h) {
  size_t b = h & (_numbuckets - 1);
  ns->_internhash = h;
  if ((size_t)ns->_len <= kShortString) {
    ns->_hash = h;
    ns->_hashready = true;
  }
  ns->_next = _buckets[b];
  _buckets[b] = ns;
  if (++_count > _numbuckets) Resize(_numbuckets * 2);
}

SQString* SQStringTable::Add(const char* s, SQInteger len) {
  if (len > (1 << 26)) throw std::bad_alloc();
  SQHash h = InternHash(s, (size_t)len);
  if (SQString* p = Find(h, s, len)) return p;
  SQString* ns = Allocate(len);
  memcpy(ns->_val, s, (size_t)len);
  Link(ns, h);
  return ns;
}

SQString* SQStringTable::Concat(const char* a, SQInteger alen, const char* b, SQInteger blen) {
  SQInteger len = alen + blen;
  if ((size_t)len <= kShortString) {
    // Short results are often interned already (keys built as "k" + i):
    // hash and compare the two parts where they are, copy only a new one.
    SQHash h = HashJoined(a, (size_t)alen, b, (size_t)blen);
    for (SQString* p = _buckets[h & (_numbuckets - 1)]; p; p = p->_next)
      if (p->_internhash == h && p->_len == len && SameBytes(p->_val, a, (size_t)alen) &&
          SameBytes(p->_val + alen, b, (size_t)blen))
        return p;
    SQString* ns = Allocate(len);
    CopyBytes(ns->_val, a, (size_t)alen);
    CopyBytes(ns->_val + alen, b, (size_t)blen);
    Link(ns, h);
    return ns;
  }
  // A long result is nearly always new: build it in place, and drop it in
  // the rare case that its twin is already interned.
  SQString* ns = Allocate(len);
  memcpy(ns->_val, a, (size_t)alen);
  memcpy(ns->_val + alen, b, (size_t)blen);
  SQHash h = InternHash(ns->_val, (size_t)len);
  if (SQString* p = Find(h, ns->_val, len)) {
    Free(ns);
    return p;
  }
  Link(ns, h);
  return ns;
}

bool SQStringTable::Unlink(SQString* s) {
  SQString** pp = &_buckets[s->_internhash & (_numbuckets - 1)];
  while (*pp && *pp != s) pp = &(*pp)->_next;
  if (!*pp) return false;
  *pp = s->_next;
  _count--;
  return true;
}

void SQStringTable::Remove(SQString* s) {
  if (Unlink(s)) Free(s);
}

SQString* SQStringTable::Extend(SQString*& s, const char* b, SQInteger blen) {
  SQInteger len = s->_len, nlen = len + blen;
  // Short strings are looked up before they are built (see Concat).
  if ((size_t)nlen <= kShortString || nlen > (1 << 26)) return nullptr;
  int c = BlockClass(len);
  if (c != BlockClass(nlen)) return nullptr;
  Unlink(s);
  if (c < 0 && OwnBlockSize(len) != OwnBlockSize(nlen)) {
    // No other reference to s exists, so its bytes may move.
    void* mem = realloc(static_cast<void*>(s), OwnBlockSize(nlen));
    if (!mem) {
      Link(s, s->_internhash);
      throw std::bad_alloc();
    }
    s = static_cast<SQString*>(mem);
  }
  memcpy(s->_val + len, b, (size_t)blen);
  s->_val[nlen] = 0;
  s->_len = nlen;
  s->_hashready = false;
  SQHash h = InternHash(s->_val, (size_t)nlen);
  SQString* twin = Find(h, s->_val, nlen);
  // Linked even when it has a twin, so that its release finds it.
  Link(s, h);
  return twin ? twin : s;
}

void SQStringTable::Free(SQString* s) {
  int c = BlockClass(s->_len);
  s->~SQString();
  if (c >= 0 && _nspare[c] < kMaxSpare) {
    *reinterpret_cast<void**>(s) = _spare[c];
    _spare[c] = s;
    _nspare[c]++;
    return;
  }
  free(s);
}

SQHash SQString::FirstKeyHash() {
  _hash = HashString(_val, (size_t)_len);
  _hashready = true;
  return _hash;
}
