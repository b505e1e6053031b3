// Compiled-closure streams for sq_writeclosure / sq_readclosure.
#include <algorithm>

#include "sqloadcheck.h"
#include "sqvm.h"

namespace {

const uint32_t kTagHead = 0x53515243;  // stream header
const uint32_t kTagTail = 0x4C494154;

struct Writer {
  SQWRITEFUNC f;
  SQUserPointer up;
  bool ok = true;
  void Bytes(const void* p, size_t n) {
    if (ok && n && f(up, (SQUserPointer)p, (SQInteger)n) != (SQInteger)n) ok = false;
  }
  void U32(uint32_t v) { Bytes(&v, 4); }
  void I32(int32_t v) { Bytes(&v, 4); }
  void Obj(const SQObject& o) {
    U32((uint32_t)o._type);
    switch (o._type) {
      case OT_STRING:
        I32(o._unVal.pString->_len);
        Bytes(o._unVal.pString->_val, (size_t)o._unVal.pString->_len);
        break;
      case OT_INTEGER: case OT_BOOL: I32(o._unVal.nInteger); break;
      case OT_FLOAT: Bytes(&o._unVal.fFloat, 4); break;
      case OT_NULL: break;
      default: ok = false; break;
    }
  }
  void Proto(SQFunctionProto* fp) {
    Obj(fp->_name);
    Obj(fp->_sourcename);
    I32(fp->_nparams);
    I32(fp->_ndefaults);
    I32(fp->_stacksize);
    I32(fp->_bgenerator);
    I32(fp->_varparams);
    I32(fp->_line);
    I32((int32_t)fp->_literals.size());
    for (auto& l : fp->_literals) Obj(l);
    I32((int32_t)fp->_parameters.size());
    for (auto& p : fp->_parameters) Obj(p);
    I32((int32_t)fp->_outervalues.size());
    for (auto& o : fp->_outervalues) {
      Obj(o.name);
      I32(o.fromlocal);
      I32(o.src);
    }
    I32((int32_t)fp->_localvarinfos.size());
    for (auto& l : fp->_localvarinfos) {
      Obj(l.name);
      I32(l.pos);
      I32(l.start_op);
      I32(l.end_op);
    }
    I32((int32_t)fp->_lineinfos.size());
    for (auto& l : fp->_lineinfos) {
      I32(l.line);
      I32(l.op);
    }
    I32((int32_t)fp->_instructions.size());
    for (const SQInstruction& i : fp->_instructions) {
      SQInstruction saved = WithoutLookupHint(i);
      Bytes(&saved, sizeof saved);
    }
    I32((int32_t)fp->_functions.size());
    for (auto& f2 : fp->_functions) Proto((SQFunctionProto*)f2._unVal.pRefCounted);
  }
};

struct Reader {
  SQVM* v;
  SQREADFUNC f;
  SQUserPointer up;
  bool ok = true;
  void Bytes(void* p, size_t n) {
    if (n == 0) return;
    if (ok && f(up, p, (SQInteger)n) != (SQInteger)n) ok = false;
    if (!ok) memset(p, 0, n);
  }
  uint32_t U32() {
    uint32_t x = 0;
    Bytes(&x, 4);
    return x;
  }
  int32_t I32() {
    int32_t x = 0;
    Bytes(&x, 4);
    return x;
  }
  int32_t Count() {
    int32_t n = I32();
    if (n < 0 || n > (1 << 24)) {
      ok = false;
      return 0;
    }
    return n;
  }
  // Reads n items into a string or vector in steps, so that a damaged count
  // costs no more memory than the stream really holds.
  template <typename Container>
  void Fill(Container& c, int32_t n) {
    const size_t kStep = 4096;
    for (size_t done = 0; done < (size_t)n && ok; done += kStep) {
      size_t step = std::min(kStep, (size_t)n - done);
      c.resize(done + step);
      Bytes(&c[done], step * sizeof(c[0]));
    }
  }
  // Only the kinds a compiled function holds as constants; the tag is
  // compared as a number, since no other value may enter the type enum.
  SQObjectPtr Obj() {
    switch (U32()) {
      case (uint32_t)OT_STRING: {
        std::string s;
        Fill(s, Count());
        return MakeString(v->_ss, s.data(), (SQInteger)s.size());
      }
      case (uint32_t)OT_INTEGER: return SQObjectPtr((SQInteger)I32());
      case (uint32_t)OT_BOOL: return SQObjectPtr(I32() != 0);
      case (uint32_t)OT_FLOAT: {
        SQFloat x = 0;
        Bytes(&x, 4);
        return SQObjectPtr(x);
      }
      case (uint32_t)OT_NULL: return SQObjectPtr();
      default: ok = false; return SQObjectPtr();
    }
  }
  SQObjectPtr Proto(int depth) {
    SQFunctionProto* fp = new SQFunctionProto();
    SQObjectPtr res = MakeObj(OT_FUNCPROTO, fp);
    if (depth > 200) {
      ok = false;
      return res;
    }
    fp->_name = Obj();
    fp->_sourcename = Obj();
    fp->_nparams = I32();
    fp->_ndefaults = I32();
    fp->_stacksize = I32();
    fp->_bgenerator = I32() != 0;
    fp->_varparams = I32() != 0;
    fp->_line = I32();
    for (int32_t n = Count(), i = 0; i < n && ok; i++) fp->_literals.push_back(Obj());
    for (int32_t n = Count(), i = 0; i < n && ok; i++) fp->_parameters.push_back(Obj());
    for (int32_t n = Count(), i = 0; i < n && ok; i++) {
      SQOuterVarInfo o;
      o.name = Obj();
      o.fromlocal = I32() != 0;
      o.src = I32();
      fp->_outervalues.push_back(o);
    }
    for (int32_t n = Count(), i = 0; i < n && ok; i++) {
      SQLocalVarInfo l;
      l.name = Obj();
      l.pos = I32();
      l.start_op = I32();
      l.end_op = I32();
      fp->_localvarinfos.push_back(l);
    }
    for (int32_t n = Count(), i = 0; i < n && ok; i++) {
      SQLineInfo l;
      l.line = I32();
      l.op = I32();
      fp->_lineinfos.push_back(l);
    }
    Fill(fp->_instructions, Count());
    for (int32_t n = Count(), i = 0; i < n && ok; i++) fp->_functions.push_back(Proto(depth + 1));
    if (ok && !CheckLoadedFunction(fp)) ok = false;
    return res;
  }
};

}  // namespace

SQRESULT sq_writeclosure(HSQUIRRELVM v, SQWRITEFUNC writef, SQUserPointer up) {
  if (v->_top - v->_stackbase < 1) return sq_throwerror(v, "invalid stack");
  SQObjectPtr o = v->Top();
  if (o._type != OT_CLOSURE) return sq_throwerror(v, "the object is not a closure");
  SQClosure* c = o._unVal.pClosure;
  if (!c->_outervalues.empty()) return sq_throwerror(v, "a closure with free variables bound cannot be serialized");
  Writer w{writef, up};
  uint16_t tag = SQ_BYTECODE_STREAM_TAG;
  w.Bytes(&tag, 2);
  w.U32(kTagHead);
  w.U32((uint32_t)sizeof(SQChar));
  w.U32((uint32_t)sizeof(SQInteger));
  w.U32((uint32_t)sizeof(SQFloat));
  w.Proto(c->Proto());
  w.U32(kTagTail);
  if (!w.ok) return sq_throwerror(v, "io error");
  return SQ_OK;
}

SQRESULT sq_readclosure(HSQUIRRELVM v, SQREADFUNC readf, SQUserPointer up) {
  Reader r{v, readf, up};
  uint16_t tag = 0;
  r.Bytes(&tag, 2);
  if (!r.ok || tag != SQ_BYTECODE_STREAM_TAG) return sq_throwerror(v, "invalid stream");
  if (r.U32() != kTagHead || r.U32() != sizeof(SQChar) || r.U32() != sizeof(SQInteger) ||
      r.U32() != sizeof(SQFloat))
    return sq_throwerror(v, "invalid stream");
  SQObjectPtr proto = r.Proto(0);
  if (!r.ok || r.U32() != kTagTail) return sq_throwerror(v, "invalid stream");
  if (!((SQFunctionProto*)proto._unVal.pRefCounted)->_outervalues.empty()) return sq_throwerror(v, "invalid stream");
  SQClosure* c = SQClosure::Create(v->_ss, (SQFunctionProto*)proto._unVal.pRefCounted);
  c->SetRoot(v->_roottable);
  v->Push(MakeObj(OT_CLOSURE, c));
  return SQ_OK;
}
