// Compiled-closure streams for sq_writeclosure / sq_readclosure.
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
    Bytes(fp->_instructions.data(), fp->_instructions.size() * sizeof(SQInstruction));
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
  SQObjectPtr Obj() {
    SQObjectType t = (SQObjectType)U32();
    switch (t) {
      case OT_STRING: {
        int32_t n = Count();
        std::string s((size_t)n, '\0');
        Bytes(&s[0], (size_t)n);
        return MakeString(v->_ss, s.data(), n);
      }
      case OT_INTEGER: return SQObjectPtr((SQInteger)I32());
      case OT_BOOL: return SQObjectPtr(I32() != 0);
      case OT_FLOAT: {
        SQFloat x = 0;
        Bytes(&x, 4);
        return SQObjectPtr(x);
      }
      case OT_NULL: return SQObjectPtr();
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
    int32_t ni = Count();
    fp->_instructions.resize((size_t)ni);
    Bytes(fp->_instructions.data(), (size_t)ni * sizeof(SQInstruction));
    for (int32_t n = Count(), i = 0; i < n && ok; i++) fp->_functions.push_back(Proto(depth + 1));
    Validate(fp);
    return res;
  }
  // A stream from outside must not let the VM index outside its tables or
  // the frame's registers.
  void Validate(SQFunctionProto* fp) {
    SQInteger ss = fp->_stacksize;
    if (fp->_nparams < 1 || ss < fp->_nparams + 1 || ss > 256 || fp->_ndefaults > fp->_nparams - 1 ||
        fp->_ndefaults < 0)
      ok = false;
    SQInteger nl = (SQInteger)fp->_literals.size(), nf = (SQInteger)fp->_functions.size();
    SQInteger no = (SQInteger)fp->_outervalues.size(), n = (SQInteger)fp->_instructions.size();
    if (n == 0 || fp->_instructions.back().op != OP_RETURN) ok = false;
    for (auto& l : fp->_localvarinfos)
      if (l.pos < 0 || l.pos >= ss || l.name._type != OT_STRING) ok = false;
    for (auto& c : fp->_functions) {
      SQFunctionProto* child = (SQFunctionProto*)c._unVal.pRefCounted;
      for (auto& o : child->_outervalues)
        if (o.src < 0 || o.src >= (o.fromlocal ? ss : no)) ok = false;
    }
    auto reg = [&](SQInteger r) { return r >= 0 && r < ss; };
    auto optreg = [&](SQInteger r) { return r == kNoReg || reg(r); };
    auto lit = [&](SQInteger k) { return k >= 0 && k < nl; };
    for (SQInteger k = 0; k < n && ok; k++) {
      const SQInstruction& i = fp->_instructions[(size_t)k];
      bool good = true;
      switch (i.op) {
        case OP_LOAD: good = reg(i.a0) && lit(i.a1); break;
        case OP_LOADINT: case OP_LOADFLOAT: case OP_LOADBOOL: case OP_LOADROOT: case OP_LOADCALLEE:
        case OP_GETBASE: case OP_CLOSE: case OP_THROW:
          good = reg(i.a0);
          break;
        case OP_LOADNULLS: good = reg(i.a0) && i.a1 >= 0 && i.a0 + i.a1 <= ss; break;
        case OP_MOVE: case OP_NOT: case OP_NEG: case OP_BNOT: case OP_TYPEOF: case OP_CLONE: case OP_RESUME:
        case OP_INC: case OP_APPEND:
          good = reg(i.a0) && reg(i.a1);
          break;
        case OP_GET: case OP_DELETE: case OP_INSTANCEOF: case OP_IN:
          good = reg(i.a0) && reg(i.a1) && reg(i.a2);
          break;
        case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: case OP_BAND: case OP_BOR: case OP_BXOR:
        case OP_SHL: case OP_SHR: case OP_USHR: case OP_EQ: case OP_NE: case OP_LT: case OP_LE: case OP_GT:
        case OP_GE: case OP_CMP3:
          good = reg(i.a0) && reg(i.a1) && (i.a3 ? lit(i.a2) : reg(i.a2));
          break;
        case OP_GETK: good = reg(i.a0) && lit(i.a1) && reg(i.a2); break;
        case OP_SET: case OP_NEWSLOT: good = optreg(i.a0) && reg(i.a1) && reg(i.a2) && reg(i.a3); break;
        case OP_SETK: good = optreg(i.a0) && lit(i.a1) && reg(i.a2) && reg(i.a3); break;
        case OP_NEWSLOTA: good = optreg(i.a0) && reg(i.a1 & 0xFF) && reg(i.a2) && reg(i.a3); break;
        case OP_GETG: good = reg(i.a0) && lit(i.a1); break;
        case OP_PREPCALLG: good = reg(i.a0) && reg(i.a0 + 1) && lit(i.a1); break;
        case OP_PREPCALLK: good = reg(i.a0) && reg(i.a0 + 1) && lit(i.a1) && reg(i.a2); break;
        case OP_SETG: good = optreg(i.a0) && lit(i.a1) && reg(i.a2); break;
        case OP_GETOUTER: good = reg(i.a0) && i.a1 >= 0 && i.a1 < no; break;
        case OP_SETOUTER: good = optreg(i.a0) && i.a1 >= 0 && i.a1 < no && reg(i.a2); break;
        case OP_JMP: case OP_JZ: case OP_JNZ: case OP_PUSHTRAP: case OP_FOREACH:
          good = k + 1 + i.a1 >= 0 && k + 1 + i.a1 < n;
          if (i.op == OP_JZ || i.op == OP_JNZ || i.op == OP_PUSHTRAP) good = good && reg(i.a0);
          if (i.op == OP_FOREACH) good = good && reg(i.a0) && reg(i.a2) && reg(i.a3) && reg(i.a3 + 1);
          break;
        case OP_JCMP:
          good = k + 1 + i.a1 >= 0 && k + 1 + i.a1 < n && reg(i.a0) && ((i.a3 & 1) ? lit(i.a2) : reg(i.a2)) &&
                 ((i.a3 >> 1) & 7) < 6 && i.a3 < 32;
          break;
        case OP_CALL: case OP_TAILCALL: good = reg(i.a0) && reg(i.a1) && i.a2 >= 1 && i.a1 + i.a2 < ss; break;
        case OP_RETURN: case OP_YIELD: good = optreg(i.a0); break;
        case OP_NEWTABLE: case OP_NEWARRAY: good = reg(i.a0) && i.a1 >= 0 && i.a1 < (1 << 20); break;
        case OP_CLOSURE: {
          good = reg(i.a0) && i.a1 >= 0 && i.a1 < nf;
          if (good) {
            SQFunctionProto* child = (SQFunctionProto*)fp->_functions[(size_t)i.a1]._unVal.pRefCounted;
            good = i.a2 + child->_ndefaults <= ss;
          }
          break;
        }
        case OP_NEWCLASS: good = reg(i.a0) && optreg(i.a1) && optreg(i.a2); break;
        case OP_POPTRAP: case OP_LINE: good = i.a1 >= 0; break;
        default: good = false; break;
      }
      if (!good) ok = false;
    }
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
  v->Push(MakeObj(OT_CLOSURE, c));
  return SQ_OK;
}
