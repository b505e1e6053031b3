// The blob library: the `blob` class (a stream over a growable byte buffer,
// indexable byte by byte) and the byte-cast and byte-swap functions.
#include <cstdint>
#include <cstring>
#include <new>

#include "sqstdblob.h"
#include "std_blob_buffer.h"
#include "std_util.h"

using sqstd_stream::BlobBuffer;

namespace {

SQUserPointer const kBlobTag = reinterpret_cast<SQUserPointer>(static_cast<size_t>(SQSTD_STREAM_TYPE_TAG | 2));
const char kRegistryKey[] = "std_blob";

BlobBuffer* blob_at(HSQUIRRELVM v, SQInteger idx) {
  SQUserPointer p = nullptr;
  if (SQ_FAILED(sq_getinstanceup(v, idx, &p, kBlobTag))) return nullptr;
  return static_cast<BlobBuffer*>(p);
}

#define GET_BLOB(v, b)                      \
  BlobBuffer* b = blob_at(v, 1);            \
  if (!b) return sq_throwerror(v, "invalid type tag")

SQInteger blob_constructor(HSQUIRRELVM v) {
  SQInteger size = 0;
  if (sq_gettop(v) >= 2) sq_getinteger(v, 2, &size);
  if (size < 0) return sq_throwerror(v, "cannot create blob with negative size");
  BlobBuffer* b = new (std::nothrow) BlobBuffer();
  if (!b || !b->fill_zero(size)) {
    delete b;
    return sq_throwerror(v, "cannot allocate the blob");
  }
  if (SQ_FAILED(sq_setinstanceup(v, 1, b))) {
    delete b;
    return sq_throwerror(v, "cannot create blob");
  }
  sq_setreleasehook(v, 1, sqstd_stream::release_stream);
  return 0;
}

SQInteger blob_resize(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  SQInteger size;
  sq_getinteger(v, 2, &size);
  if (size < 0) return sq_throwerror(v, "negative size");
  if (!b->resize(size)) return sq_throwerror(v, "resize failed");
  return 0;
}

SQInteger blob_swap2(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  b->swap2();
  return 0;
}

SQInteger blob_swap4(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  b->swap4();
  return 0;
}

SQInteger blob_set(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  SQInteger idx, value;
  sq_getinteger(v, 2, &idx);
  sq_getinteger(v, 3, &value);
  if (idx < 0 || idx >= b->len()) return sq_throwerror(v, "index out of range");
  b->data()[idx] = static_cast<unsigned char>(value);
  sq_push(v, 3);
  return 1;
}

// The integer cases of _get and _set as the VM may call them directly.
SQBool blob_fast_get(SQUserPointer up, SQInteger idx, SQInteger* value) {
  BlobBuffer* b = static_cast<BlobBuffer*>(up);
  // A negative index wraps to a huge unsigned one: one compare for both ends.
  if (static_cast<SQUnsignedInteger>(idx) >= static_cast<SQUnsignedInteger>(b->len())) return SQFalse;
  *value = b->data()[idx];
  return SQTrue;
}

SQBool blob_fast_set(SQUserPointer up, SQInteger idx, SQInteger value) {
  BlobBuffer* b = static_cast<BlobBuffer*>(up);
  if (static_cast<SQUnsignedInteger>(idx) >= static_cast<SQUnsignedInteger>(b->len())) return SQFalse;
  b->data()[idx] = static_cast<unsigned char>(value);
  return SQTrue;
}

SQInteger blob_get(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  if (sq_gettype(v, 2) != OT_INTEGER) {
    // A null error tells the VM the member does not exist.
    sq_pushnull(v);
    return sq_throwobject(v);
  }
  SQInteger idx;
  sq_getinteger(v, 2, &idx);
  if (idx < 0 || idx >= b->len()) return sq_throwerror(v, "index out of range");
  sq_pushinteger(v, b->data()[idx]);
  return 1;
}

SQInteger blob_nexti(HSQUIRRELVM v) {
  GET_BLOB(v, b);
  // The first index is 0 even for an empty blob, whose foreach then fails
  // with "_nexti returned an invalid idx", as the reference's does.
  if (sq_gettype(v, 2) == OT_NULL) {
    sq_pushinteger(v, 0);
    return 1;
  }
  SQInteger idx;
  if (SQ_FAILED(sq_getinteger(v, 2, &idx))) return sq_throwerror(v, "internal error (_nexti) wrong argument type");
  if (idx + 1 < b->len()) {
    sq_pushinteger(v, idx + 1);
    return 1;
  }
  return 0;
}

SQInteger blob_typeof(HSQUIRRELVM v) {
  sq_pushstring(v, "blob", -1);
  return 1;
}

SQInteger blob_cloned(HSQUIRRELVM v) {
  BlobBuffer* original = blob_at(v, 2);
  if (!original) return sq_throwerror(v, "invalid type tag");
  BlobBuffer* copy = new (std::nothrow) BlobBuffer();
  if (copy) {
    try {
      *copy = *original;
    } catch (const std::bad_alloc&) {
      delete copy;
      copy = nullptr;
    }
  }
  if (!copy) return sq_throwerror(v, "cannot allocate the blob");
  if (SQ_FAILED(sq_setinstanceup(v, 1, copy))) {
    delete copy;
    return sq_throwerror(v, "cannot clone blob");
  }
  sq_setreleasehook(v, 1, sqstd_stream::release_stream);
  return 0;
}

const SQRegFunction kBlobMethods[] = {
    {"constructor", blob_constructor, -1, "xn"},
    {"resize", blob_resize, 2, "xn"},
    {"swap2", blob_swap2, 1, "x"},
    {"swap4", blob_swap4, 1, "x"},
    {"_typeof", blob_typeof, 1, "x"},
    {"_nexti", blob_nexti, 2, "x"},
    {"_cloned", blob_cloned, 2, "xx"},
    {nullptr, nullptr, 0, nullptr}};

// Byte indexing, registered apart so the VM can take its integer case directly.
const SQRegFunction kBlobIndexers[] = {
    {"_set", blob_set, 3, "xnn"},
    {"_get", blob_get, 2, "x."},
};

// ---- byte casts and swaps ----------------------------------------------------

uint32_t bswap32(uint32_t x) {
  return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

SQInteger fn_castf2i(HSQUIRRELVM v) {
  SQFloat f;
  sq_getfloat(v, 2, &f);
  SQInteger i;
  std::memcpy(&i, &f, sizeof i);
  sq_pushinteger(v, i);
  return 1;
}

SQInteger fn_casti2f(HSQUIRRELVM v) {
  SQInteger i;
  sq_getinteger(v, 2, &i);
  SQFloat f;
  std::memcpy(&f, &i, sizeof f);
  sq_pushfloat(v, f);
  return 1;
}

SQInteger fn_swap2(HSQUIRRELVM v) {
  SQInteger i;
  sq_getinteger(v, 2, &i);
  uint16_t s = static_cast<uint16_t>(i);
  sq_pushinteger(v, static_cast<uint16_t>((s >> 8) | (s << 8)));
  return 1;
}

SQInteger fn_swap4(HSQUIRRELVM v) {
  SQInteger i;
  sq_getinteger(v, 2, &i);
  sq_pushinteger(v, static_cast<SQInteger>(bswap32(static_cast<uint32_t>(i))));
  return 1;
}

SQInteger fn_swapfloat(HSQUIRRELVM v) {
  SQFloat f;
  sq_getfloat(v, 2, &f);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  bits = bswap32(bits);
  std::memcpy(&f, &bits, sizeof f);
  sq_pushfloat(v, f);
  return 1;
}

const SQRegFunction kBlobFunctions[] = {
    {"castf2i", fn_castf2i, 2, ".n"},
    {"casti2f", fn_casti2f, 2, ".n"},
    {"swap2", fn_swap2, 2, ".n"},
    {"swap4", fn_swap4, 2, ".n"},
    {"swapfloat", fn_swapfloat, 2, ".n"},
    {nullptr, nullptr, 0, nullptr}};

// Pushes the blob class, creating it on first use so that readblob works in a
// VM that registered only the io library.
void push_blob_class(HSQUIRRELVM v) {
  sq_pushregistrytable(v);
  sq_pushstring(v, kRegistryKey, -1);
  if (SQ_FAILED(sq_rawget(v, -2))) {
    sq_pushstring(v, kRegistryKey, -1);
    sqstd_stream::new_stream_class(v, kBlobTag, kBlobMethods);
    for (const SQRegFunction& f : kBlobIndexers) {
      sq_pushstring(v, f.name, -1);
      sq_newclosure(v, f.f, 0);
      sq_setparamscheck(v, f.nparamscheck, f.typemask);
      sq_setnativeclosurename(v, -1, f.name);
      sq_setintindexer(v, -1, kBlobTag, blob_fast_get, blob_fast_set);
      sq_newslot(v, -3, SQFalse);
    }
    sq_newslot(v, -3, SQFalse);
    sq_pushstring(v, kRegistryKey, -1);
    sq_rawget(v, -2);
  }
  sq_remove(v, -2);
}

}  // namespace

extern "C" {

SQUserPointer sqstd_createblob(HSQUIRRELVM v, SQInteger size) {
  SQInteger top = sq_gettop(v);
  push_blob_class(v);
  sq_pushroottable(v);
  sq_pushinteger(v, size);
  if (SQ_SUCCEEDED(sq_call(v, 2, SQTrue, SQFalse))) {
    sq_remove(v, -2);
    BlobBuffer* b = blob_at(v, -1);
    if (b) return b->data();
  }
  sq_settop(v, top);
  return nullptr;
}

SQRESULT sqstd_getblob(HSQUIRRELVM v, SQInteger idx, SQUserPointer* ptr) {
  BlobBuffer* b = blob_at(v, idx);
  if (!b) return SQ_ERROR;
  *ptr = b->data();
  return SQ_OK;
}

SQInteger sqstd_getblobsize(HSQUIRRELVM v, SQInteger idx) {
  BlobBuffer* b = blob_at(v, idx);
  return b ? b->len() : -1;
}

SQRESULT sqstd_register_bloblib(HSQUIRRELVM v) {
  sq_pushstring(v, "blob", -1);
  push_blob_class(v);
  sq_newslot(v, -3, SQFalse);
  sqstd_util::register_functions(v, kBlobFunctions);
  return SQ_OK;
}

}  // extern "C"
