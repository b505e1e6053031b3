// The value model shared by every part of the engine: reference-counted
// handles, the collectable base class and the per-interpreter shared state.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "squirrel.h"

struct SQSharedState;
struct SQCollectable;
struct SQRefCounted;

// Frees an object whose count reached zero. Long chains (a list of a million
// tables) are freed iteratively instead of by deep recursion.
void ReleaseObject(SQRefCounted* p);

struct SQRefCounted {
  SQUnsignedInteger _uiRef = 0;
  SQWeakRef* _weakref = nullptr;
  virtual ~SQRefCounted();
  // Called when the count drops to zero.
  virtual void Release() { delete this; }
  virtual bool IsCollectable() const { return false; }
  SQWeakRef* GetWeakRef(SQObjectType type);
};

inline SQObjectType sqtype(const SQObject& o) { return o._type; }

struct SQObjectPtr : public SQObject {
  SQObjectPtr() {
    _type = OT_NULL;
    _unVal.raw = 0;
    _unVal.pRefCounted = nullptr;
  }
  SQObjectPtr(const SQObjectPtr& o) {
    _type = o._type;
    _unVal = o._unVal;
    AddRef();
  }
  SQObjectPtr(const SQObject& o) {
    _type = o._type;
    _unVal = o._unVal;
    AddRef();
  }
  SQObjectPtr(SQObjectPtr&& o) noexcept {
    _type = o._type;
    _unVal = o._unVal;
    o._type = OT_NULL;
    o._unVal.pRefCounted = nullptr;
  }
  explicit SQObjectPtr(SQInteger i) { _type = OT_INTEGER; _unVal.pRefCounted = nullptr; _unVal.nInteger = i; }
  explicit SQObjectPtr(SQFloat f) { _type = OT_FLOAT; _unVal.pRefCounted = nullptr; _unVal.fFloat = f; }
  explicit SQObjectPtr(bool b) { _type = OT_BOOL; _unVal.pRefCounted = nullptr; _unVal.nInteger = b ? 1 : 0; }
  SQObjectPtr(SQObjectType t, SQRefCounted* p) {
    _type = t;
    _unVal.pRefCounted = p;
    AddRef();
  }
  static SQObjectPtr UserPointer(SQUserPointer p) {
    SQObjectPtr o;
    o._type = OT_USERPOINTER;
    o._unVal.pUserPointer = p;
    return o;
  }
  ~SQObjectPtr() { DecRef(); }
  __attribute__((always_inline)) SQObjectPtr& operator=(const SQObjectPtr& o) {
    SQObjectType t = _type;
    SQObjectValue v = _unVal;
    _type = o._type;
    _unVal = o._unVal;
    AddRef();
    ReleaseVal(t, v);
    return *this;
  }
  SQObjectPtr& operator=(SQObjectPtr&& o) noexcept {
    if (this != &o) {
      SQObjectType t = _type;
      SQObjectValue v = _unVal;
      _type = o._type;
      _unVal = o._unVal;
      o._type = OT_NULL;
      o._unVal.pRefCounted = nullptr;
      ReleaseVal(t, v);
    }
    return *this;
  }
  SQObjectPtr& operator=(const SQObject& o) { return *this = SQObjectPtr(o); }
  // Scalars overwrite in place; the old value is released afterwards.
  __attribute__((always_inline)) SQObjectPtr& operator=(SQInteger i) {
    return SetScalar(OT_INTEGER, (SQUnsignedInteger)i);
  }
  __attribute__((always_inline)) SQObjectPtr& operator=(SQFloat f) {
    SQUnsignedInteger bits;
    memcpy(&bits, &f, sizeof bits);
    return SetScalar(OT_FLOAT, bits);
  }
  __attribute__((always_inline)) SQObjectPtr& operator=(bool b) { return SetScalar(OT_BOOL, b ? 1 : 0); }
  // The 32 value bits land in the low half of the word in one store (the
  // rest zero, as a null pointer would leave it). The old value is released
  // after the stores, so nothing stays live across that (rare) call.
  __attribute__((always_inline)) SQObjectPtr& SetScalar(SQObjectType t, SQUnsignedInteger bits) {
    SQObjectType oldtype = _type;
    SQRefCounted* old = _unVal.pRefCounted;
    _type = t;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    _unVal.pUserPointer = (SQUserPointer)(uintptr_t)bits;
#else
    _unVal.pRefCounted = nullptr;
    _unVal.raw = bits;
#endif
    if (__builtin_expect(ISREFCOUNTED(oldtype), 0)) DropRef(old);
    return *this;
  }
  // Gives up one reference to `p`, out of the hot paths.
  __attribute__((noinline, cold)) static void DropRef(SQRefCounted* p);
  void Null() {
    SQObjectType t = _type;
    SQObjectValue v = _unVal;
    _type = OT_NULL;
    _unVal.pRefCounted = nullptr;
    ReleaseVal(t, v);
  }
  bool IsNull() const { return _type == OT_NULL; }
  __attribute__((always_inline)) void AddRef() const {
    if (ISREFCOUNTED(_type)) _unVal.pRefCounted->_uiRef++;
  }
  __attribute__((always_inline)) static void ReleaseVal(SQObjectType t, SQObjectValue v) {
    if (ISREFCOUNTED(t) && --v.pRefCounted->_uiRef == 0) ReleaseObject(v.pRefCounted);
  }
  void DecRef() { ReleaseVal(_type, _unVal); }
};

// Objects that may take part in reference cycles; the collector finds them
// through the chain kept in the shared state.
struct SQCollectable : public SQRefCounted {
  SQCollectable* _gcnext = nullptr;
  SQCollectable* _gcprev = nullptr;
  SQSharedState* _sharedstate = nullptr;
  SQInteger _gcrefs = 0;
  bool _gcmarked = false;
  bool IsCollectable() const override { return true; }
  // Visits every reference this object holds.
  virtual void Traverse(void (*visit)(const SQObject& o, void* ctx), void* ctx) = 0;
  // Drops every reference this object holds (breaks cycles).
  virtual void Finalize() = 0;
  virtual SQObjectType ObjType() const = 0;
  void AddToChain(SQSharedState* ss);
  void RemoveFromChain();
  ~SQCollectable() override { RemoveFromChain(); }
};

#define SQ_TYPE_NAME_CASES                 \
  X(OT_NULL, "null")                       \
  X(OT_INTEGER, "integer")                 \
  X(OT_FLOAT, "float")                     \
  X(OT_BOOL, "bool")                       \
  X(OT_STRING, "string")                   \
  X(OT_TABLE, "table")                     \
  X(OT_ARRAY, "array")                     \
  X(OT_USERDATA, "userdata")               \
  X(OT_CLOSURE, "function")                \
  X(OT_NATIVECLOSURE, "function")          \
  X(OT_GENERATOR, "generator")             \
  X(OT_USERPOINTER, "userpointer")         \
  X(OT_THREAD, "thread")                   \
  X(OT_FUNCPROTO, "function")              \
  X(OT_CLASS, "class")                     \
  X(OT_INSTANCE, "instance")               \
  X(OT_WEAKREF, "weakref")                 \
  X(OT_OUTER, "outer")

const char* GetTypeName(SQObjectType t);
const char* GetTypeNameUpper(SQObjectType t);

inline bool IsFalse(const SQObject& o) {
  switch (o._type) {
    case OT_NULL: return true;
    case OT_INTEGER: case OT_BOOL: return o._unVal.nInteger == 0;
    case OT_FLOAT: return o._unVal.fFloat == 0.0f;
    default: return false;
  }
}

inline SQFloat tofloat(const SQObject& o) {
  return o._type == OT_FLOAT ? o._unVal.fFloat : (SQFloat)o._unVal.nInteger;
}
// Truncates toward zero. NaN and floats beyond the integer range have no such
// value (converting them is undefined in C++); they give the lowest integer,
// as the x86 conversion instruction does, so hashing and indexing stay what
// the reference shows on such machines.
inline SQInteger float_to_integer(SQFloat f) {
  constexpr SQFloat kLimit = 2147483648.0f;  // 2^31, exact in a float
  return (f >= -kLimit && f < kLimit) ? (SQInteger)f : INT32_MIN;
}
inline SQInteger tointeger(const SQObject& o) {
  return o._type == OT_FLOAT ? float_to_integer(o._unVal.fFloat) : o._unVal.nInteger;
}

inline uint32_t FloatBits(SQFloat f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Identity test used for table keys and ==. Floats are the same value when
// their bits are: 0.0 and -0.0 differ, and NaN equals itself.
inline bool RawEquals(const SQObject& a, const SQObject& b) {
  if (a._type != b._type) return false;
  if (a._type == OT_FLOAT) return FloatBits(a._unVal.fFloat) == FloatBits(b._unVal.fFloat);
  if (ISREFCOUNTED(a._type) || a._type == OT_USERPOINTER) return a._unVal.pRefCounted == b._unVal.pRefCounted;
  if (a._type == OT_NULL) return true;
  return a._unVal.nInteger == b._unVal.nInteger;
}

// The three-way order of two numbers. Two floats are equal only bit for bit,
// and whatever is not less is greater: 0.0 <=> -0.0 is 1, and so is every
// comparison of NaN with anything but its own bits.
inline SQInteger NumberOrder(const SQObject& a, const SQObject& b) {
  if (a._type == OT_INTEGER && b._type == OT_INTEGER)
    return a._unVal.nInteger < b._unVal.nInteger ? -1 : a._unVal.nInteger == b._unVal.nInteger ? 0 : 1;
  SQFloat x = tofloat(a), y = tofloat(b);
  bool same = a._type == b._type ? FloatBits(x) == FloatBits(y) : x == y;
  return same ? 0 : x < y ? -1 : 1;
}

template <typename T>
inline SQObjectPtr MakeObj(SQObjectType t, T* p) {
  return SQObjectPtr(t, static_cast<SQRefCounted*>(p));
}
