// Stream methods shared by blob and file: readblob, readn, writeblob, writen,
// seek, tell, len, eos, flush. Binary numbers are little-endian bytes of the
// host, as written by C.
#include "std_stream.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "sqstdblob.h"
#include "std_util.h"

namespace sqstd_stream {

namespace {

const char kRegistryKey[] = "std_stream";

Stream* self_stream(HSQUIRRELVM v) {
  SQUserPointer p = nullptr;
  if (SQ_FAILED(sq_getinstanceup(v, 1, &p, reinterpret_cast<SQUserPointer>(
                                                static_cast<size_t>(SQSTD_STREAM_TYPE_TAG)))))
    return nullptr;
  return static_cast<Stream*>(p);
}

#define GET_STREAM(v, s)                                                  \
  Stream* s = self_stream(v);                                             \
  if (!s) return sq_throwerror(v, "invalid type tag");                    \
  if (!s->is_valid()) return sq_throwerror(v, "the stream is invalid")

SQInteger stream_readblob(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  SQInteger size;
  sq_getinteger(v, 2, &size);
  if (size <= 0) return sq_throwerror(v, "invalid size");
  // Read in chunks so a huge request costs only what the stream delivers; a
  // short read still reaches the end of the stream as one big read would.
  std::vector<unsigned char> bytes;
  const SQInteger kChunk = 65536;
  while (static_cast<SQInteger>(bytes.size()) < size) {
    SQInteger want = size - static_cast<SQInteger>(bytes.size());
    if (want > kChunk) want = kChunk;
    size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(want));
    SQInteger got = s->read(bytes.data() + at, want);
    bytes.resize(at + static_cast<size_t>(got > 0 ? got : 0));
    if (got < want) break;
  }
  if (bytes.empty()) return sq_throwerror(v, "no data left to read");
  SQInteger got = static_cast<SQInteger>(bytes.size());
  SQUserPointer data = sqstd_createblob(v, got);
  if (!data) return sq_throwerror(v, "cannot create blob");
  std::memcpy(data, bytes.data(), static_cast<size_t>(got));
  return 1;
}

template <typename T>
bool read_value(Stream* s, T& out) {
  return s->read(&out, sizeof out) == static_cast<SQInteger>(sizeof out);
}

SQInteger stream_readn(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  SQInteger format;
  sq_getinteger(v, 2, &format);
  bool ok = false;
  switch (format) {
    // 'l' is the script integer, 32 bits wide like 'i'.
    case 'l':
    case 'i': { int32_t x; if ((ok = read_value(s, x))) sq_pushinteger(v, x); break; }
    case 's': { int16_t x; if ((ok = read_value(s, x))) sq_pushinteger(v, x); break; }
    case 'w': { uint16_t x; if ((ok = read_value(s, x))) sq_pushinteger(v, x); break; }
    case 'c': { int8_t x; if ((ok = read_value(s, x))) sq_pushinteger(v, x); break; }
    case 'b': { uint8_t x; if ((ok = read_value(s, x))) sq_pushinteger(v, x); break; }
    case 'f': { float x; if ((ok = read_value(s, x))) sq_pushfloat(v, x); break; }
    case 'd': { double x; if ((ok = read_value(s, x))) sq_pushfloat(v, static_cast<SQFloat>(x)); break; }
    default: return sq_throwerror(v, "invalid format");
  }
  if (!ok) return sq_throwerror(v, "io error");
  return 1;
}

SQInteger stream_writeblob(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  SQUserPointer data;
  if (SQ_FAILED(sqstd_getblob(v, 2, &data))) return sq_throwerror(v, "invalid parameter");
  SQInteger size = sqstd_getblobsize(v, 2);
  if (s->write(data, size) != size) return sq_throwerror(v, "io error");
  sq_pushinteger(v, size);
  return 1;
}

template <typename T>
bool write_value(Stream* s, T x) {
  return s->write(&x, sizeof x) == static_cast<SQInteger>(sizeof x);
}

SQInteger stream_writen(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  SQInteger format;
  sq_getinteger(v, 3, &format);
  SQInteger i = 0;
  SQFloat f = 0;
  if (sq_gettype(v, 2) == OT_FLOAT) {
    sq_getfloat(v, 2, &f);
    i = static_cast<SQInteger>(f);
  } else {
    sq_getinteger(v, 2, &i);
    f = static_cast<SQFloat>(i);
  }
  bool ok;
  switch (format) {
    case 'l':
    case 'i': ok = write_value<int32_t>(s, i); break;
    case 's': ok = write_value<int16_t>(s, static_cast<int16_t>(i)); break;
    case 'w': ok = write_value<uint16_t>(s, static_cast<uint16_t>(i)); break;
    case 'c': ok = write_value<int8_t>(s, static_cast<int8_t>(i)); break;
    case 'b': ok = write_value<uint8_t>(s, static_cast<uint8_t>(i)); break;
    case 'f': ok = write_value<float>(s, f); break;
    case 'd': ok = write_value<double>(s, static_cast<double>(f)); break;
    default: return sq_throwerror(v, "invalid format");
  }
  // A file that takes no writes (opened for reading) is not an error here, as
  // with the reference; a blob that cannot grow is.
  if (!ok && s->write_failure_is_error()) return sq_throwerror(v, "io error");
  return 0;
}

SQInteger stream_seek(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  SQInteger offset, origin = SQ_SEEK_SET;
  sq_getinteger(v, 2, &offset);
  if (sq_gettop(v) > 2) {
    SQInteger c;
    sq_getinteger(v, 3, &c);
    switch (c) {
      case 'b': origin = SQ_SEEK_SET; break;
      case 'c': origin = SQ_SEEK_CUR; break;
      case 'e': origin = SQ_SEEK_END; break;
      default: return sq_throwerror(v, "invalid origin");
    }
  }
  // A position outside the stream is an answer (-1) the script can test,
  // not an error; the stream stays where it was.
  sq_pushinteger(v, s->seek(offset, origin) == 0 ? 0 : -1);
  return 1;
}

SQInteger stream_tell(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  sq_pushinteger(v, s->tell());
  return 1;
}

SQInteger stream_len(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  sq_pushinteger(v, s->len());
  return 1;
}

SQInteger stream_flush(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  if (s->flush() != 0) return 0;
  sq_pushinteger(v, 1);
  return 1;
}

SQInteger stream_eos(HSQUIRRELVM v) {
  GET_STREAM(v, s);
  if (!s->eos()) return 0;
  sq_pushinteger(v, 1);
  return 1;
}

const SQRegFunction kStreamMethods[] = {
    {"readblob", sqstd_util::guarded<stream_readblob>, 2, "xn"},
    {"readn", stream_readn, 2, "xn"},
    {"writeblob", stream_writeblob, -2, "xx"},
    {"writen", stream_writen, 3, "xnn"},
    {"seek", stream_seek, -2, "xnn"},
    {"tell", stream_tell, 1, "x"},
    {"len", stream_len, 1, "x"},
    {"eos", stream_eos, 1, "x"},
    {"flush", stream_flush, 1, "x"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

SQInteger release_stream(SQUserPointer p, SQInteger) {
  delete static_cast<Stream*>(p);
  return 1;
}

void push_stream_class(HSQUIRRELVM v) {
  sq_pushregistrytable(v);
  sq_pushstring(v, kRegistryKey, -1);
  if (SQ_SUCCEEDED(sq_rawget(v, -2))) {
    sq_remove(v, -2);
    return;
  }
  sq_pushstring(v, kRegistryKey, -1);
  sq_newclass(v, SQFalse);
  sq_settypetag(v, -1, reinterpret_cast<SQUserPointer>(static_cast<size_t>(SQSTD_STREAM_TYPE_TAG)));
  sqstd_util::register_functions(v, kStreamMethods);
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, kRegistryKey, -1);
  sq_rawget(v, -2);
  sq_remove(v, -2);
}

void new_stream_class(HSQUIRRELVM v, SQUserPointer typetag, const SQRegFunction* methods) {
  push_stream_class(v);
  sq_newclass(v, SQTrue);
  sq_settypetag(v, -1, typetag);
  sqstd_util::register_functions(v, methods);
}

}  // namespace sqstd_stream
