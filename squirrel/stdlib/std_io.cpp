// The io library: C file wrappers, the `file` class, the standard streams and
// loading scripts from files (source text, with or without a UTF-8 byte-order
// mark, or a compiled closure recognised by its leading tag).
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "sqstdio.h"
#include "std_os.h"
#include "std_stream.h"
#include "std_util.h"

namespace {

SQUserPointer const kFileTag = reinterpret_cast<SQUserPointer>(static_cast<size_t>(SQSTD_STREAM_TYPE_TAG | 1));

class FileStream : public sqstd_stream::Stream {
 public:
  FileStream(SQFILE f, bool owns) : f_(f), owns_(owns) {}
  ~FileStream() override { close(); }

  SQInteger read(void* buffer, SQInteger size) override { return sqstd_fread(buffer, 1, size, f_); }
  SQInteger write(const void* buffer, SQInteger size) override {
    return sqstd_fwrite(const_cast<void*>(buffer), 1, size, f_);
  }
  SQInteger flush() override { return sqstd_fflush(f_); }
  SQInteger tell() override { return sqstd_ftell(f_); }
  SQInteger len() override {
    SQInteger here = tell();
    sqstd_fseek(f_, 0, SQ_SEEK_END);
    SQInteger size = tell();
    sqstd_fseek(f_, here, SQ_SEEK_SET);
    return size;
  }
  SQInteger seek(SQInteger offset, SQInteger origin) override { return sqstd_fseek(f_, offset, origin); }
  bool is_valid() override { return f_ != nullptr; }
  // At or past the end, whether or not a read has hit it yet (a seek to the
  // end already counts); a stream without a position falls back to the flag.
  bool eos() override {
    SQInteger here = tell();
    if (here < 0) return sqstd_feof(f_) != 0;
    return here >= len();
  }
  bool write_failure_is_error() override { return false; }
  SQFILE handle() const { return f_; }
  void close() {
    if (f_ && owns_) sqstd_fclose(f_);
    f_ = nullptr;
  }

 private:
  SQFILE f_;
  bool owns_;
};

SQInteger file_constructor(HSQUIRRELVM v) {
  SQFILE f = nullptr;
  bool owns = true;
  if (sq_gettype(v, 2) == OT_STRING) {
    const SQChar *name, *mode = "r";
    sq_getstring(v, 2, &name);
    if (sq_gettop(v) >= 3 && SQ_FAILED(sq_getstring(v, 3, &mode))) return sq_throwerror(v, "invalid mode");
    f = sqstd_fopen(name, mode);
    if (!f) return sq_throwerror(v, "cannot open file");
  } else if (sq_gettype(v, 2) == OT_USERPOINTER) {
    SQUserPointer p;
    sq_getuserpointer(v, 2, &p);
    f = p;
    owns = false;
    if (sq_gettop(v) >= 3) {
      SQBool b = SQFalse;
      sq_getbool(v, 3, &b);
      owns = b != SQFalse;
    }
  } else {
    return sq_throwerror(v, "wrong parameter");
  }
  FileStream* s = new FileStream(f, owns);
  if (SQ_FAILED(sq_setinstanceup(v, 1, s))) {
    delete s;
    return sq_throwerror(v, "cannot create file");
  }
  sq_setreleasehook(v, 1, sqstd_stream::release_stream);
  return 0;
}

SQInteger file_close(HSQUIRRELVM v) {
  SQUserPointer p = nullptr;
  if (SQ_SUCCEEDED(sq_getinstanceup(v, 1, &p, kFileTag)) && p) static_cast<FileStream*>(p)->close();
  return 0;
}

SQInteger file_typeof(HSQUIRRELVM v) {
  sq_pushstring(v, "file", -1);
  return 1;
}

const SQRegFunction kFileMethods[] = {
    {"constructor", file_constructor, -2, "x"},
    {"_typeof", file_typeof, 1, "x"},
    {"close", file_close, 1, "x"},
    {nullptr, nullptr, 0, nullptr}};

void push_file_class(HSQUIRRELVM v) {
  static const char kKey[] = "std_file";
  sq_pushregistrytable(v);
  sq_pushstring(v, kKey, -1);
  if (SQ_FAILED(sq_rawget(v, -2))) {
    sq_pushstring(v, kKey, -1);
    sqstd_stream::new_stream_class(v, kFileTag, kFileMethods);
    sq_newslot(v, -3, SQFalse);
    sq_pushstring(v, kKey, -1);
    sq_rawget(v, -2);
  }
  sq_remove(v, -2);
}

// ---- loading scripts ---------------------------------------------------------

struct ByteReader {
  const unsigned char* p;
  const unsigned char* end;
};

SQInteger read_bytes(SQUserPointer up, SQUserPointer dest, SQInteger size) {
  ByteReader* r = static_cast<ByteReader*>(up);
  SQInteger avail = static_cast<SQInteger>(r->end - r->p);
  SQInteger n = size < avail ? size : avail;
  std::memcpy(dest, r->p, static_cast<size_t>(n));
  r->p += n;
  return n == size ? n : -1;
}

SQInteger write_file(SQUserPointer file, SQUserPointer p, SQInteger size) {
  return sqstd_fwrite(p, 1, size, file);
}

bool read_whole_file(const char* path, std::string& out) {
  SQFILE f = sqstd_fopen(path, "rb");
  if (!f) return false;
  char chunk[65536];
  SQInteger n;
  bool ok = true;
  try {
    while ((n = sqstd_fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  sqstd_fclose(f);
  return ok;
}

SQInteger io_loadfile(HSQUIRRELVM v) {
  const SQChar* path;
  sq_getstring(v, 2, &path);
  SQBool printerror = SQFalse;
  if (sq_gettop(v) >= 3) sq_getbool(v, 3, &printerror);
  if (SQ_FAILED(sqstd_loadfile(v, path, printerror))) return SQ_ERROR;
  return 1;
}

SQInteger io_dofile(HSQUIRRELVM v) {
  const SQChar* path;
  sq_getstring(v, 2, &path);
  SQBool printerror = SQFalse;
  if (sq_gettop(v) >= 3) sq_getbool(v, 3, &printerror);
  sq_push(v, 1);  // the caller's `this` becomes the script's
  if (SQ_FAILED(sqstd_dofile(v, path, SQTrue, printerror))) return SQ_ERROR;
  return 1;
}

SQInteger io_writeclosuretofile(HSQUIRRELVM v) {
  const SQChar* path;
  sq_getstring(v, 2, &path);
  sq_push(v, 3);
  if (SQ_FAILED(sqstd_writeclosuretofile(v, path))) return SQ_ERROR;
  return 0;
}

const SQRegFunction kIoFunctions[] = {
    {"loadfile", io_loadfile, -2, ".sb"},
    {"dofile", io_dofile, -2, ".sb"},
    {"writeclosuretofile", io_writeclosuretofile, 3, ".sc"},
    {nullptr, nullptr, 0, nullptr}};

void add_std_stream(HSQUIRRELVM v, const char* name, FILE* f) {
  sq_pushstring(v, name, -1);
  if (SQ_SUCCEEDED(sqstd_createfile(v, f, SQFalse)))
    sq_newslot(v, -3, SQFalse);
  else
    sq_pop(v, 1);
}

}  // namespace

extern "C" {

SQFILE sqstd_fopen(const SQChar* filename, const SQChar* mode) { return sqstd_os::open_file(filename, mode); }

SQInteger sqstd_fread(SQUserPointer buffer, SQInteger size, SQInteger count, SQFILE file) {
  return static_cast<SQInteger>(
      std::fread(buffer, static_cast<size_t>(size), static_cast<size_t>(count), static_cast<FILE*>(file)));
}

SQInteger sqstd_fwrite(const SQUserPointer buffer, SQInteger size, SQInteger count, SQFILE file) {
  return static_cast<SQInteger>(
      std::fwrite(buffer, static_cast<size_t>(size), static_cast<size_t>(count), static_cast<FILE*>(file)));
}

SQInteger sqstd_fseek(SQFILE file, SQInteger offset, SQInteger origin) {
  int whence;
  switch (origin) {
    case SQ_SEEK_CUR: whence = SEEK_CUR; break;
    case SQ_SEEK_END: whence = SEEK_END; break;
    case SQ_SEEK_SET: whence = SEEK_SET; break;
    default: return -1;
  }
  FILE* f = static_cast<FILE*>(file);
  // A seek before the start fails and must leave the stream as it was; some C
  // libraries (Windows') clear the end-of-file flag even then, so the target
  // is checked here first where that is cheap.
  if (whence == SEEK_SET && offset < 0) return -1;
  if (whence == SEEK_CUR) {
    const long here = std::ftell(f);
    if (here >= 0 && here + offset < 0) return -1;
  }
  return std::fseek(f, offset, whence);
}

SQInteger sqstd_ftell(SQFILE file) { return static_cast<SQInteger>(std::ftell(static_cast<FILE*>(file))); }
SQInteger sqstd_fflush(SQFILE file) { return std::fflush(static_cast<FILE*>(file)); }
SQInteger sqstd_fclose(SQFILE file) { return std::fclose(static_cast<FILE*>(file)); }
SQInteger sqstd_feof(SQFILE file) { return std::feof(static_cast<FILE*>(file)); }

SQRESULT sqstd_createfile(HSQUIRRELVM v, SQFILE file, SQBool own) {
  SQInteger top = sq_gettop(v);
  push_file_class(v);
  sq_pushroottable(v);
  sq_pushuserpointer(v, file);
  sq_pushbool(v, own);
  if (SQ_SUCCEEDED(sq_call(v, 3, SQTrue, SQFalse))) {
    sq_remove(v, -2);
    return SQ_OK;
  }
  sq_settop(v, top);
  return SQ_ERROR;
}

SQRESULT sqstd_getfile(HSQUIRRELVM v, SQInteger idx, SQFILE* file) {
  SQUserPointer p = nullptr;
  if (SQ_FAILED(sq_getinstanceup(v, idx, &p, kFileTag)) || !p) return sq_throwerror(v, "not a file");
  *file = static_cast<FileStream*>(p)->handle();
  return SQ_OK;
}

SQRESULT sqstd_loadfile(HSQUIRRELVM v, const SQChar* filename, SQBool printerror) {
  std::string text;
  if (!read_whole_file(filename, text)) return sq_throwerror(v, "cannot open the file");
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t size = text.size();
  if (size >= 2 && (bytes[0] | (bytes[1] << 8)) == SQ_BYTECODE_STREAM_TAG) {
    ByteReader reader{bytes, bytes + size};
    if (SQ_FAILED(sq_readclosure(v, read_bytes, &reader))) return SQ_ERROR;
    return SQ_OK;
  }
  size_t skip = 0;
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  return sq_compilebuffer(v, text.data() + skip, static_cast<SQInteger>(size - skip), filename, printerror);
}

SQRESULT sqstd_dofile(HSQUIRRELVM v, const SQChar* filename, SQBool retval, SQBool printerror) {
  if (SQ_FAILED(sqstd_loadfile(v, filename, printerror))) return SQ_ERROR;
  sq_push(v, -2);  // `this`: the value that was on top before loading
  if (SQ_FAILED(sq_call(v, 1, retval, SQTrue))) {
    sq_pop(v, 1);  // the closure
    return SQ_ERROR;
  }
  sq_remove(v, retval ? -2 : -1);
  return SQ_OK;
}

SQRESULT sqstd_writeclosuretofile(HSQUIRRELVM v, const SQChar* filename) {
  SQFILE f = sqstd_fopen(filename, "wb+");
  if (!f) return sq_throwerror(v, "cannot open the file");
  SQRESULT r = sq_writeclosure(v, write_file, f);
  sqstd_fclose(f);
  return SQ_FAILED(r) ? SQ_ERROR : SQ_OK;
}

SQRESULT sqstd_register_iolib(HSQUIRRELVM v) {
  SQInteger top = sq_gettop(v);
  sq_pushstring(v, "file", -1);
  push_file_class(v);
  sq_newslot(v, -3, SQFalse);
  add_std_stream(v, "stdout", stdout);
  add_std_stream(v, "stdin", stdin);
  add_std_stream(v, "stderr", stderr);
  sqstd_util::register_functions(v, kIoFunctions);
  sq_settop(v, top);
  return SQ_OK;
}

}  // extern "C"
