// Single-pass compiler: recursive-descent parser emitting register code.
#include <cmath>
#include <string>

#include "sqarray.h"
#include "sqfuncstate.h"
#include "sqlexer.h"
#include "sqvm.h"

namespace {

struct CompileError {
  std::string msg;
};

enum EKind { EK_VOID, EK_CONST, EK_LOCAL, EK_TEMP, EK_OUTER, EK_FIELD, EK_FIELDK, EK_GLOBAL };

struct Exp {
  EKind k = EK_VOID;
  SQInteger reg = -1;  // LOCAL/TEMP register, FIELD object register
  SQInteger aux = -1;  // FIELD key register, FIELDK/GLOBAL literal, OUTER index
  SQObjectPtr cval;
  bool isbase = false;
  static Exp Temp(SQInteger r) {
    Exp e;
    e.k = EK_TEMP;
    e.reg = r;
    return e;
  }
  static Exp Const(const SQObjectPtr& v) {
    Exp e;
    e.k = EK_CONST;
    e.cval = v;
    return e;
  }
};

const char* TokenText(SQInteger tok) {
  switch (tok) {
    case TK_IDENTIFIER: return "IDENTIFIER";
    case TK_STRING_LITERAL: return "STRING_LITERAL";
    case TK_INTEGER: return "INTEGER";
    case TK_FLOAT: return "FLOAT";
    case TK_WHILE: return "while";
    case TK_IN: return "in";
    case TK_CATCH: return "catch";
    case TK_ATTR_CLOSE: return "/>";
    case TK_NEWSLOT: return "<-";
    case TK_EQ: return "==";
    default: return nullptr;
  }
}

class Compiler {
 public:
  Compiler(SQVM* vm, SQLEXREADFUNC rg, SQUserPointer up, const char* sourcename, bool lineinfo)
      : _ss(vm->_ss), _lex(rg, up), _lineinfo(lineinfo) {
    _sourcename = MakeString(_ss, sourcename ? sourcename : "");
  }

  bool Compile(SQObjectPtr& out, std::string& err, SQInteger& line, SQInteger& col) {
    SQFuncState fs(_ss, nullptr);
    _fs = &fs;
    try {
      fs._proto->_name = MakeString(_ss, "main");
      fs._proto->_sourcename = _sourcename;
      fs._proto->_varparams = true;
      fs._proto->_nparams = 1;
      fs.DeclareLocal(Str("this"), fs.AllocReg());
      fs.DeclareLocal(Str("vargv"), fs.AllocReg());
      Lex();
      while (_token != 0) {
        Statement();
        if (_lex._prevtoken != '}' && _lex._prevtoken != ';') OptionalSemicolon();
      }
      Emit(OP_RETURN, kNoReg);
      fs.FinishFunction();
      out = fs._protoobj;
      return true;
    } catch (const CompileError& e) {
      err = e.msg;
      line = _lex._currentline;
      col = _lex._currentcolumn;
      return false;
    }
  }

 private:
  SQObjectPtr Str(const char* s) { return MakeString(_ss, s); }
  [[noreturn]] void Error(const std::string& msg) { throw CompileError{msg}; }

  void Lex() {
    _prevline = _lex._tokenline;
    _token = _lex.Lex();
    if (_token == -1) Error(_lex.error());
  }

  void Expect(SQInteger tok) {
    if (_token != tok) {
      if (tok == TK_IDENTIFIER && _token == TK_CONSTRUCTOR) {
      } else {
        const char* t = TokenText(tok);
        if (t) Error(std::string("expected '") + t + "'");
        Error(std::string("expected '") + (char)tok + "'");
      }
    }
    Lex();
  }

  // The keyword `constructor` also stands where a name is expected, so that
  // `function constructor(...)` declares a class's constructor and
  // `x.constructor` or `{constructor = ...}` name a slot.
  SQObjectPtr ExpectId() {
    if (_token != TK_IDENTIFIER && _token != TK_CONSTRUCTOR) Error("expected 'IDENTIFIER'");
    SQObjectPtr s = Str(_token == TK_CONSTRUCTOR ? "constructor" : _lex._svalue.c_str());
    Lex();
    return s;
  }

  bool IsEndOfStatement() {
    return _lex._prevtoken == '\n' || _token == 0 || _token == '}' || _token == ';';
  }

  void OptionalSemicolon() {
    if (_token == ';') {
      Lex();
      return;
    }
    if (!IsEndOfStatement()) Error("end of statement expected (; or lf)");
  }

  SQInteger Emit(uint8_t op, SQInteger a0 = 0, SQInteger a1 = 0, SQInteger a2 = 0, SQInteger a3 = 0) {
    _fs->SetLine(_prevline);
    return _fs->Emit(op, a0, a1, a2, a3);
  }

  SQInteger Alloc() {
    SQInteger r = _fs->AllocReg();
    if (r >= 250) Error("too many locals or temporaries in a function");
    return r;
  }
  void Free(SQInteger r) { _fs->FreeReg(r); }
  SQInteger LocalsTop() { return _fs->_locals.empty() ? 0 : _fs->_locals.back().reg + 1; }

  // ---- expression values ------------------------------------------------------

  void LoadConst(SQInteger r, const SQObjectPtr& v) {
    switch (v._type) {
      case OT_INTEGER: Emit(OP_LOADINT, r, v._unVal.nInteger); break;
      case OT_FLOAT: {
        int32_t bits;
        memcpy(&bits, &v._unVal.fFloat, sizeof bits);
        Emit(OP_LOADFLOAT, r, bits);
        break;
      }
      case OT_BOOL: Emit(OP_LOADBOOL, r, v._unVal.nInteger); break;
      case OT_NULL: Emit(OP_LOADNULLS, r, 1); break;
      default: Emit(OP_LOAD, r, _fs->Literal(v)); break;
    }
  }

  void FreeExp(Exp& e) {
    switch (e.k) {
      case EK_TEMP: Free(e.reg); break;
      case EK_FIELD:
        if (e.aux > e.reg) {
          Free(e.aux);
          Free(e.reg);
        } else {
          Free(e.reg);
          Free(e.aux);
        }
        break;
      case EK_FIELDK: Free(e.reg); break;
      default: break;
    }
  }

  SQInteger ToNextReg(Exp& e) {
    SQInteger r;
    switch (e.k) {
      case EK_TEMP:
        if (e.reg == _fs->FreeRegBase() - 1) return e.reg;
        r = Alloc();
        Emit(OP_MOVE, r, e.reg);
        break;
      case EK_LOCAL: r = Alloc(); Emit(OP_MOVE, r, e.reg); break;
      case EK_CONST: r = Alloc(); LoadConst(r, e.cval); break;
      case EK_OUTER: r = Alloc(); Emit(OP_GETOUTER, r, e.aux); break;
      case EK_GLOBAL: r = Alloc(); Emit(OP_GETG, r, e.aux); break;
      case EK_FIELD:
        FreeExp(e);
        r = Alloc();
        Emit(OP_GET, r, e.reg, e.aux);
        break;
      case EK_FIELDK:
        FreeExp(e);
        r = Alloc();
        Emit(OP_GETK, r, e.aux, e.reg);
        break;
      default: Error("expression expected");
    }
    e = Exp::Temp(r);
    return r;
  }

  // A temporary may sit below the top (a call's result under later operands);
  // it is read where it is rather than copied up.
  SQInteger ToAnyReg(Exp& e) {
    if (e.k == EK_LOCAL || e.k == EK_TEMP) return e.reg;
    return ToNextReg(e);
  }

  void Discard(Exp& e) {
    if (e.k == EK_FIELD || e.k == EK_FIELDK || e.k == EK_GLOBAL) ToNextReg(e);
    FreeExp(e);
  }

  // Makes the value land in register `target` (the next free one after freeing).
  void ToReg(Exp& e, SQInteger target) {
    SQInteger r = ToNextReg(e);
    if (r != target) {
      Emit(OP_MOVE, target, r);
      FreeExp(e);
    }
  }

  // ---- expressions --------------------------------------------------------------

  Exp CommaExpr() {
    Exp e = Expression();
    while (_token == ',') {
      Lex();
      Discard(e);
      e = Expression();
    }
    return e;
  }

  struct Depth {
    SQInteger& n;
    Depth(Compiler* c, SQInteger& d) : n(d) {
      if (++n > 400) c->Error("script nested too deeply");
    }
    ~Depth() { n--; }
  };

  Exp Expression() {
    Depth guard(this, _depth);
    Exp e = LogicalOr();
    switch (_token) {
      case '=':
      case TK_NEWSLOT:
      case TK_PLUSEQ:
      case TK_MINUSEQ:
      case TK_MULEQ:
      case TK_DIVEQ:
      case TK_MODEQ: {
        SQInteger op = _token;
        if (e.k != EK_LOCAL && e.k != EK_OUTER && e.k != EK_GLOBAL && e.k != EK_FIELD && e.k != EK_FIELDK)
          Error("can't assign expression");
        if (op == TK_NEWSLOT && (e.k == EK_LOCAL || e.k == EK_OUTER)) Error("can't 'create' a local slot");
        Lex();
        Exp r = Expression();
        return Assign(e, op, r);
      }
      case '?': {
        Lex();
        SQInteger j = JumpIfFalse(e);
        if (_depth == _returndepth && _fs == _returnfs) {
          // `return c ? a : b`: the first branch returns on its own (never as
          // a tail call, as when it jumped to a shared return).
          _returndepth = -1;
          Exp a = Expression();
          Emit(OP_RETURN, ToAnyReg(a));
          FreeExp(a);
          _fs->PatchJump(j, _fs->Pc());
          Expect(':');
          _returnsplit = true;
          return Expression();
        }
        SQInteger t = _fs->FreeRegBase();
        Exp a = Expression();
        ToReg(a, t);
        Free(t);
        SQInteger jend = Emit(OP_JMP, 0, 0);
        _fs->PatchJump(j, _fs->Pc());
        Expect(':');
        Exp b = Expression();
        ToReg(b, t);
        _fs->PatchJump(jend, _fs->Pc());
        if (_fs->FreeRegBase() <= t) _fs->SetFreeReg(t + 1);
        return Exp::Temp(t);
      }
      default: return e;
    }
  }

  uint8_t ArithFor(SQInteger tok) {
    switch (tok) {
      case TK_PLUSEQ: return OP_ADD;
      case TK_MINUSEQ: return OP_SUB;
      case TK_MULEQ: return OP_MUL;
      case TK_DIVEQ: return OP_DIV;
      default: return OP_MOD;
    }
  }

  Exp Assign(Exp& e, SQInteger op, Exp& r) {
    switch (e.k) {
      case EK_LOCAL: {
        if (op == '=') {
          if (r.k == EK_CONST) {
            LoadConst(e.reg, r.cval);
          } else if (r.k == EK_TEMP && r.reg == _fs->FreeRegBase() - 1 && CanRetarget(r.reg)) {
            _fs->_proto->_instructions.back().a0 = (uint8_t)e.reg;
            FreeExp(r);
          } else {
            SQInteger rr = ToAnyReg(r);
            Emit(OP_MOVE, e.reg, rr);
            FreeExp(r);
          }
        } else {
          SQInteger rr = ToAnyReg(r);
          Emit(ArithFor(op), e.reg, e.reg, rr);
          FreeExp(r);
        }
        return e;
      }
      case EK_OUTER: {
        SQInteger rr = ToNextReg(r);
        if (op != '=') {
          SQInteger t = Alloc();
          Emit(OP_GETOUTER, t, e.aux);
          Emit(ArithFor(op), rr, t, rr);
          Free(t);
        }
        Emit(OP_SETOUTER, kNoReg, e.aux, rr);
        return r;
      }
      case EK_GLOBAL: {
        SQInteger rr = ToNextReg(r);
        if (op == TK_NEWSLOT) {
          SQInteger k = Alloc();
          Emit(OP_LOAD, k, e.aux);
          Emit(OP_NEWSLOT, kNoReg, 0, k, rr);
          Free(k);
        } else {
          if (op != '=') {
            SQInteger t = Alloc();
            Emit(OP_GETG, t, e.aux);
            Emit(ArithFor(op), rr, t, rr);
            Free(t);
          }
          Emit(OP_SETG, kNoReg, e.aux, rr);
        }
        return r;
      }
      case EK_FIELD:
      case EK_FIELDK: {
        SQInteger vr = ToAnyReg(r);
        SQInteger obj = e.reg;
        SQInteger key = e.aux;
        if (e.k == EK_FIELDK && op == TK_NEWSLOT) {
          key = Alloc();
          Emit(OP_LOAD, key, e.aux);
        }
        SQInteger val = vr;
        SQInteger tmp = -1;
        if (op != '=' && op != TK_NEWSLOT) {
          tmp = Alloc();
          if (e.k == EK_FIELDK) Emit(OP_GETK, tmp, e.aux, obj);
          else Emit(OP_GET, tmp, obj, key);
          Emit(ArithFor(op), tmp, tmp, vr);
          val = tmp;
        }
        if (tmp >= 0) Free(tmp);
        if (e.k == EK_FIELDK && op == TK_NEWSLOT) Free(key);
        FreeExp(r);
        FreeExp(e);
        SQInteger target = Alloc();
        if (op == TK_NEWSLOT) Emit(OP_NEWSLOT, target, obj, key, val);
        else if (e.k == EK_FIELDK) Emit(OP_SETK, target, e.aux, obj, val);
        else Emit(OP_SET, target, obj, key, val);
        return Exp::Temp(target);
      }
      default: Error("can't assign expression");
    }
  }

  bool CanRetarget(SQInteger reg) {
    if (_fs->Pc() == 0 || _fs->_lastjumptarget >= _fs->Pc()) return false;
    const SQInstruction& i = _fs->_proto->_instructions.back();
    if (i.a0 != reg) return false;
    switch (i.op) {
      case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: case OP_GET: case OP_GETK:
      case OP_GETG: case OP_GETOUTER: case OP_LOAD: case OP_LOADINT: case OP_LOADFLOAT: case OP_LOADBOOL:
      case OP_BAND: case OP_BOR: case OP_BXOR: case OP_SHL: case OP_SHR: case OP_USHR: case OP_NEWTABLE:
      case OP_NEWARRAY: case OP_EQ: case OP_NE: case OP_LT: case OP_LE: case OP_GT: case OP_GE:
      case OP_NOT: case OP_NEG: case OP_TYPEOF: case OP_CLONE: case OP_CLOSURE: case OP_MOVE:
      case OP_ADDI: case OP_SUBI: case OP_MULI: case OP_DIVI: case OP_MODI: case OP_BANDI: case OP_BORI:
      case OP_BXORI: case OP_SHLI: case OP_SHRI: case OP_USHRI:
        return i.op != OP_NEWARRAY && i.op != OP_NEWTABLE;
      default: return false;
    }
  }

  Exp LogicalOr() {
    Exp e = LogicalAnd();
    if (_token == TK_OR) {
      Lex();
      SQInteger t = ToNextReg(e);
      SQInteger j = Emit(OP_JNZ, t, 0);
      Free(t);
      Exp r = LogicalOr();
      ToReg(r, t);
      _fs->PatchJump(j, _fs->Pc());
      if (_fs->FreeRegBase() <= t) _fs->SetFreeReg(t + 1);
      return Exp::Temp(t);
    }
    return e;
  }

  Exp LogicalAnd() {
    Exp e = BitwiseOr();
    if (_token == TK_AND) {
      Lex();
      SQInteger t = ToNextReg(e);
      SQInteger j = Emit(OP_JZ, t, 0);
      Free(t);
      Exp r = LogicalAnd();
      ToReg(r, t);
      _fs->PatchJump(j, _fs->Pc());
      if (_fs->FreeRegBase() <= t) _fs->SetFreeReg(t + 1);
      return Exp::Temp(t);
    }
    return e;
  }

  // Keeps constants and locals in place so the right side can fold with them.
  void Prepare(Exp& e) {
    if (e.k != EK_CONST && e.k != EK_LOCAL) ToNextReg(e);
  }

  bool Fold(uint8_t op, const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res) {
    bool ai = a._type == OT_INTEGER, bi = b._type == OT_INTEGER;
    bool an = (a._type & SQOBJECT_NUMERIC) != 0, bn = (b._type & SQOBJECT_NUMERIC) != 0;
    if (!an || !bn) return false;
    if (ai && bi) {
      SQUnsignedInteger x = (SQUnsignedInteger)a._unVal.nInteger, y = (SQUnsignedInteger)b._unVal.nInteger;
      SQInteger sx = a._unVal.nInteger, sy = b._unVal.nInteger;
      switch (op) {
        case OP_ADD: res = (SQInteger)(x + y); return true;
        case OP_SUB: res = (SQInteger)(x - y); return true;
        case OP_MUL: res = (SQInteger)(x * y); return true;
        case OP_DIV:
          if (sy == 0) return false;
          res = sy == -1 ? (SQInteger)(0u - x) : sx / sy;
          return true;
        case OP_MOD:
          if (sy == 0) return false;
          res = sy == -1 ? 0 : sx % sy;
          return true;
        case OP_BAND: res = (SQInteger)(sx & sy); return true;
        case OP_BOR: res = (SQInteger)(sx | sy); return true;
        case OP_BXOR: res = (SQInteger)(sx ^ sy); return true;
        case OP_SHL: res = (SQInteger)(x << (sy & 31)); return true;
        case OP_SHR: res = (SQInteger)(sx >> (sy & 31)); return true;
        case OP_USHR: res = (SQInteger)(x >> (sy & 31)); return true;
        default: return false;
      }
    }
    SQFloat x = tofloat(a), y = tofloat(b);
    switch (op) {
      case OP_ADD: res = x + y; return true;
      case OP_SUB: res = x - y; return true;
      case OP_MUL: res = x * y; return true;
      case OP_DIV: res = x / y; return true;
      case OP_MOD: res = (SQFloat)fmod(x, y); return true;
      default: return false;
    }
  }

  static bool TakesLiteral(uint8_t op) { return op != OP_IN && op != OP_INSTANCEOF; }

  Exp Binary(uint8_t op, Exp& l, Exp& r) {
    if (l.k == EK_CONST && r.k == EK_CONST) {
      SQObjectPtr res;
      if (Fold(op, l.cval, r.cval, res)) return Exp::Const(res);
    }
    uint8_t immop = ImmediateForm(op);
    if (immop != OP__COUNT) {
      // An integer constant rides in the instruction; a division by it must
      // be an ordinary one (no zero, no -1). The bitwise operators take the
      // constant on either side.
      bool commutes = op == OP_BAND || op == OP_BOR || op == OP_BXOR;
      bool onleft = r.k != EK_CONST && l.k == EK_CONST && commutes;
      const Exp& c = onleft ? l : r;
      if (c.k == EK_CONST && c.cval._type == OT_INTEGER &&
          ((op != OP_DIV && op != OP_MOD) || c.cval._unVal.nInteger > 0)) {
        Exp& other = onleft ? r : l;
        SQInteger imm = c.cval._unVal.nInteger;
        SQInteger reg = ToAnyReg(other);
        FreeExp(other);
        SQInteger t = Alloc();
        Emit(immop, t, imm, reg, onleft ? 1 : 0);
        return Exp::Temp(t);
      }
    }
    if (r.k == EK_CONST && TakesLiteral(op)) {
      SQInteger k = _fs->Literal(r.cval);
      if (k < 256) {
        SQInteger lr = ToAnyReg(l);
        FreeExp(l);
        SQInteger t = Alloc();
        Emit(op, t, lr, k, 1);
        return Exp::Temp(t);
      }
    }
    SQInteger lr = ToAnyReg(l);
    SQInteger rr = ToAnyReg(r);
    if (lr > rr) {
      FreeExp(l);
      FreeExp(r);
    } else {
      FreeExp(r);
      FreeExp(l);
    }
    SQInteger t = Alloc();
    Emit(op, t, lr, rr);
    return Exp::Temp(t);
  }

  Exp BitwiseOr() {
    Exp e = BitwiseXor();
    while (_token == '|') {
      Lex();
      Prepare(e);
      Exp r = BitwiseXor();
      e = Binary(OP_BOR, e, r);
    }
    return e;
  }
  Exp BitwiseXor() {
    Exp e = BitwiseAnd();
    while (_token == '^') {
      Lex();
      Prepare(e);
      Exp r = BitwiseAnd();
      e = Binary(OP_BXOR, e, r);
    }
    return e;
  }
  Exp BitwiseAnd() {
    Exp e = Equality();
    while (_token == '&') {
      Lex();
      Prepare(e);
      Exp r = Equality();
      e = Binary(OP_BAND, e, r);
    }
    return e;
  }
  Exp Equality() {
    Exp e = Compare();
    for (;;) {
      uint8_t op;
      switch (_token) {
        case TK_EQ: op = OP_EQ; break;
        case TK_NE: op = OP_NE; break;
        case TK_3WAYSCMP: op = OP_CMP3; break;
        default: return e;
      }
      Lex();
      Prepare(e);
      Exp r = Compare();
      e = Binary(op, e, r);
    }
  }
  Exp Compare() {
    Exp e = Shift();
    for (;;) {
      uint8_t op;
      switch (_token) {
        case '<': op = OP_LT; break;
        case '>': op = OP_GT; break;
        case TK_LE: op = OP_LE; break;
        case TK_GE: op = OP_GE; break;
        case TK_IN: op = OP_IN; break;
        case TK_INSTANCEOF: op = OP_INSTANCEOF; break;
        default: return e;
      }
      Lex();
      Prepare(e);
      Exp r = Shift();
      e = Binary(op, e, r);
    }
  }
  Exp Shift() {
    Exp e = Additive();
    for (;;) {
      uint8_t op;
      switch (_token) {
        case TK_SHIFTL: op = OP_SHL; break;
        case TK_SHIFTR: op = OP_SHR; break;
        case TK_USHIFTR: op = OP_USHR; break;
        default: return e;
      }
      Lex();
      Prepare(e);
      Exp r = Additive();
      e = Binary(op, e, r);
    }
  }
  Exp Additive() {
    Exp e = Multiplicative();
    for (;;) {
      uint8_t op;
      switch (_token) {
        case '+': op = OP_ADD; break;
        case '-': op = OP_SUB; break;
        default: return e;
      }
      Lex();
      Prepare(e);
      Exp r = Multiplicative();
      e = Binary(op, e, r);
    }
  }
  Exp Multiplicative() {
    Exp e = Unary();
    for (;;) {
      uint8_t op;
      switch (_token) {
        case '*': op = OP_MUL; break;
        case '/': op = OP_DIV; break;
        case '%': op = OP_MOD; break;
        default: return e;
      }
      Lex();
      Prepare(e);
      Exp r = Unary();
      e = Binary(op, e, r);
    }
  }

  Exp UnaryOp(uint8_t op, Exp e) {
    SQInteger r = ToAnyReg(e);
    FreeExp(e);
    SQInteger t = Alloc();
    Emit(op, t, r);
    return Exp::Temp(t);
  }

  Exp Unary() {
    Depth guard(this, _depth);
    switch (_token) {
      case '-': {
        Lex();
        Exp e = Unary();
        if (e.k == EK_CONST && e.cval._type == OT_INTEGER)
          return Exp::Const(SQObjectPtr((SQInteger)(0u - (SQUnsignedInteger)e.cval._unVal.nInteger)));
        if (e.k == EK_CONST && e.cval._type == OT_FLOAT) return Exp::Const(SQObjectPtr(-e.cval._unVal.fFloat));
        return UnaryOp(OP_NEG, e);
      }
      case '!': {
        Lex();
        Exp e = Unary();
        return UnaryOp(OP_NOT, e);
      }
      case '~': {
        Lex();
        Exp e = Unary();
        if (e.k == EK_CONST && e.cval._type == OT_INTEGER)
          return Exp::Const(SQObjectPtr((SQInteger)~e.cval._unVal.nInteger));
        return UnaryOp(OP_BNOT, e);
      }
      case TK_TYPEOF: {
        Lex();
        Exp e = Unary();
        return UnaryOp(OP_TYPEOF, e);
      }
      case TK_RESUME: {
        Lex();
        Exp e = Unary();
        SQInteger r = ToAnyReg(e);
        FreeExp(e);
        SQInteger t = Alloc();
        Emit(OP_RESUME, t, r);
        return Exp::Temp(t);
      }
      case TK_CLONE: {
        Lex();
        Exp e = Unary();
        return UnaryOp(OP_CLONE, e);
      }
      case TK_DELETE: {
        Lex();
        Exp e = Unary();
        if (e.k == EK_GLOBAL) {
          // An unqualified name is a slot of `this`.
          e.k = EK_FIELDK;
          e.reg = 0;
        }
        if (e.k == EK_LOCAL || e.k == EK_OUTER) Error("cannot delete an (outer) local");
        if (e.k != EK_FIELD && e.k != EK_FIELDK) Error("can't delete an expression");
        SQInteger key = e.aux;
        if (e.k == EK_FIELDK) {
          key = Alloc();
          Emit(OP_LOAD, key, e.aux);
          Free(key);
        }
        FreeExp(e);
        SQInteger t = Alloc();
        Emit(OP_DELETE, t, e.reg, key);
        return Exp::Temp(t);
      }
      case TK_PLUSPLUS:
      case TK_MINUSMINUS: {
        SQInteger d = _token == TK_PLUSPLUS ? 1 : -1;
        Lex();
        Exp e = Unary();
        return IncDec(e, true, d);
      }
      default: return Postfix(Factor());
    }
  }

  Exp IncDec(Exp& e, bool prefix, SQInteger d) {
    switch (e.k) {
      case EK_LOCAL:
        if (prefix) {
          Emit(OP_INC, e.reg, e.reg, (uint8_t)(int8_t)d);
          return e;
        } else {
          SQInteger t = Alloc();
          Emit(OP_MOVE, t, e.reg);
          Emit(OP_INC, e.reg, e.reg, (uint8_t)(int8_t)d);
          return Exp::Temp(t);
        }
      case EK_OUTER:
      case EK_GLOBAL: {
        SQInteger t = Alloc();
        Emit(e.k == EK_OUTER ? OP_GETOUTER : OP_GETG, t, e.aux);
        SQInteger n = Alloc();
        Emit(OP_INC, n, t, (uint8_t)(int8_t)d);
        Emit(e.k == EK_OUTER ? OP_SETOUTER : OP_SETG, kNoReg, e.aux, n);
        if (prefix) Emit(OP_MOVE, t, n);
        Free(n);
        return Exp::Temp(t);
      }
      case EK_FIELD:
      case EK_FIELDK: {
        SQInteger v = Alloc();
        if (e.k == EK_FIELDK) Emit(OP_GETK, v, e.aux, e.reg);
        else Emit(OP_GET, v, e.reg, e.aux);
        SQInteger n = Alloc();
        Emit(OP_INC, n, v, (uint8_t)(int8_t)d);
        if (e.k == EK_FIELDK) Emit(OP_SETK, kNoReg, e.aux, e.reg, n);
        else Emit(OP_SET, kNoReg, e.reg, e.aux, n);
        SQInteger res = prefix ? n : v;
        Free(n);
        Free(v);
        FreeExp(e);
        SQInteger t = Alloc();
        if (t != res) Emit(OP_MOVE, t, res);
        return Exp::Temp(t);
      }
      default: Error("can't '++' or '--' an expression");
    }
  }

  Exp Postfix(Exp e) {
    for (;;) {
      switch (_token) {
        case '.': {
          Lex();
          SQObjectPtr name;
          if (_token == TK_CONSTRUCTOR) {
            Lex();
            name = Str("constructor");
          } else {
            name = ExpectId();
          }
          if (e.k == EK_CONST && e.cval._type == OT_TABLE) {
            SQObjectPtr v;
            if (e.cval._unVal.pTable->Get(name, v)) {
              e = Exp::Const(v);
              continue;
            }
            Error("invalid enum member");
          }
          bool isbase = e.isbase;
          SQInteger obj = ToAnyReg(e);
          Exp f;
          f.k = EK_FIELDK;
          f.reg = obj;
          f.aux = _fs->Literal(name);
          f.isbase = isbase;
          e = f;
          break;
        }
        case '[': {
          if (_lex._prevtoken == '\n' && _inlist) return e;
          Lex();
          bool isbase = e.isbase;
          SQInteger obj = ToAnyReg(e);
          Exp k = Expression();
          SQInteger kr = ToAnyReg(k);
          Expect(']');
          Exp f;
          f.k = EK_FIELD;
          f.reg = obj;
          f.aux = kr;
          f.isbase = isbase;
          e = f;
          break;
        }
        case '(': {
          if (_lex._prevtoken == '\n' && _inlist) return e;
          e = Call(e);
          break;
        }
        case TK_PLUSPLUS:
        case TK_MINUSMINUS: {
          if (_lex._prevtoken == '\n') return e;
          SQInteger d = _token == TK_PLUSPLUS ? 1 : -1;
          Lex();
          e = IncDec(e, false, d);
          break;
        }
        default: return e;
      }
    }
  }

  Exp Call(Exp& e) {
    SQInteger f, th;
    if (e.k == EK_FIELDK) {
      SQInteger obj = e.reg;
      FreeExp(e);
      f = Alloc();
      th = Alloc();
      if (e.isbase) {
        Emit(OP_GETK, f, e.aux, obj);
        Emit(OP_MOVE, th, 0);
      } else {
        Emit(OP_PREPCALLK, f, e.aux, obj);
      }
    } else if (e.k == EK_FIELD) {
      SQInteger obj = e.reg, key = e.aux;
      FreeExp(e);
      f = Alloc();
      th = Alloc();
      SQInteger tmp = Alloc();
      Emit(OP_GET, tmp, obj, key);
      Emit(OP_MOVE, th, e.isbase ? 0 : obj);
      Emit(OP_MOVE, f, tmp);
      Free(tmp);
    } else if (e.k == EK_GLOBAL) {
      f = Alloc();
      th = Alloc();
      Emit(OP_PREPCALLG, f, e.aux);
    } else {
      f = ToNextReg(e);
      th = Alloc();
      Emit(OP_MOVE, th, 0);
    }
    (void)th;
    Lex();
    SQInteger nargs = 1;
    bool saved = _inlist;
    _inlist = false;
    while (_token != ')') {
      Exp a = Expression();
      SQInteger expected = f + 1 + nargs;
      ToReg(a, expected);
      if (_fs->FreeRegBase() <= expected) _fs->SetFreeReg(expected + 1);
      nargs++;
      // Arguments, like array items, need no comma between them: `f(1 2)`.
      if (_token == ',') {
        Lex();
        if (_token == ')') Error("expression expected, found ')'");
      }
    }
    _inlist = saved;
    Lex();
    Emit(OP_CALL, f, f, nargs);
    _fs->SetFreeReg(f + 1);
    return Exp::Temp(f);
  }

  Exp Identifier(const SQObjectPtr& name) {
    Exp e;
    SQInteger r = _fs->FindLocal(name);
    if (r >= 0) {
      e.k = EK_LOCAL;
      e.reg = r;
      return e;
    }
    SQInteger o = _fs->FindOuter(name);
    if (o >= 0) {
      e.k = EK_OUTER;
      e.aux = o;
      return e;
    }
    SQObjectPtr c;
    if (_ss->_consts._type == OT_TABLE && _ss->_consts._unVal.pTable->Get(name, c)) return Exp::Const(c);
    e.k = EK_GLOBAL;
    e.aux = _fs->Literal(name);
    return e;
  }

  Exp Factor() {
    switch (_token) {
      case TK_STRING_LITERAL: {
        Exp e = Exp::Const(Str(_lex._svalue.c_str()));
        e.cval = MakeString(_ss, _lex._svalue.data(), (SQInteger)_lex._svalue.size());
        Lex();
        return e;
      }
      case TK_INTEGER: {
        Exp e = Exp::Const(SQObjectPtr(_lex._nvalue));
        Lex();
        return e;
      }
      case TK_FLOAT: {
        Exp e = Exp::Const(SQObjectPtr(_lex._fvalue));
        Lex();
        return e;
      }
      case TK_TRUE:
      case TK_FALSE: {
        Exp e = Exp::Const(SQObjectPtr(_token == TK_TRUE));
        Lex();
        return e;
      }
      case TK_NULL: {
        Lex();
        return Exp::Const(SQObjectPtr());
      }
      case TK_LINE: {
        Exp e = Exp::Const(SQObjectPtr(_lex._tokenline));
        Lex();
        return e;
      }
      case TK_FILE: {
        Lex();
        return Exp::Const(_sourcename);
      }
      case TK_IDENTIFIER: {
        SQObjectPtr name = Str(_lex._svalue.c_str());
        Lex();
        return Identifier(name);
      }
      case TK_CONSTRUCTOR: {
        Lex();
        return Identifier(Str("constructor"));
      }
      case TK_THIS: {
        Lex();
        Exp e;
        e.k = EK_LOCAL;
        e.reg = 0;
        return e;
      }
      case TK_BASE: {
        Lex();
        SQInteger t = Alloc();
        Emit(OP_GETBASE, t);
        Exp e = Exp::Temp(t);
        e.isbase = true;
        return e;
      }
      case TK_DOUBLE_COLON: {
        Lex();
        SQInteger t = Alloc();
        Emit(OP_LOADROOT, t);
        Exp e;
        e.k = EK_FIELDK;
        e.reg = t;
        e.aux = _fs->Literal(ExpectId());
        return e;
      }
      case '(': {
        Lex();
        bool saved = _inlist;
        _inlist = false;
        Exp e = CommaExpr();
        _inlist = saved;
        Expect(')');
        return e;
      }
      case '[': {
        Lex();
        SQInteger t = Alloc();
        SQInteger at = Emit(OP_NEWARRAY, t, 0);
        SQInteger n = 0;
        bool saved = _inlist;
        _inlist = true;
        while (_token != ']') {
          Exp v = Expression();
          SQInteger vr = ToAnyReg(v);
          Emit(OP_APPEND, t, vr);
          FreeExp(v);
          n++;
          if (_token == ',') Lex();
        }
        _inlist = saved;
        _fs->_proto->_instructions[(size_t)at].a1 = (int32_t)n;
        Lex();
        return Exp::Temp(t);
      }
      case '{': {
        Lex();
        SQInteger t = Alloc();
        SQInteger at = Emit(OP_NEWTABLE, t, 0);
        SQInteger n = TableBody(t, '}');
        _fs->_proto->_instructions[(size_t)at].a1 = (int32_t)n;
        return Exp::Temp(t);
      }
      case TK_FUNCTION: {
        Lex();
        return Exp::Temp(FunctionLiteral(SQObjectPtr(), false, -1));
      }
      case '@': {
        Lex();
        return Exp::Temp(FunctionLiteral(SQObjectPtr(), true, -1));
      }
      case TK_CLASS: {
        Lex();
        return Exp::Temp(ClassBody());
      }
      default: Error("expression expected");
    }
  }

  // Entries of a table literal or attribute block; returns the count.
  SQInteger TableBody(SQInteger t, SQInteger terminator) {
    SQInteger n = 0;
    bool saved = _inlist;
    _inlist = true;
    while (_token != terminator) {
      SQInteger k = -1, v = -1;
      if (_token == TK_FUNCTION) {
        Lex();
        SQObjectPtr name = ExpectId();
        k = Alloc();
        Emit(OP_LOAD, k, _fs->Literal(name));
        v = FunctionLiteral(name, false, -1);
      } else if (_token == '[') {
        Lex();
        Exp ke = CommaExpr();
        k = ToNextReg(ke);
        Expect(']');
        Expect('=');
        Exp ve = Expression();
        v = ToNextReg(ve);
      } else if (_token == TK_STRING_LITERAL) {
        SQObjectPtr name = MakeString(_ss, _lex._svalue.data(), (SQInteger)_lex._svalue.size());
        Lex();
        Expect(':');
        k = Alloc();
        Emit(OP_LOAD, k, _fs->Literal(name));
        Exp ve = Expression();
        v = ToNextReg(ve);
      } else {
        SQObjectPtr name = ExpectId();
        k = Alloc();
        Emit(OP_LOAD, k, _fs->Literal(name));
        if (terminator == TK_ATTR_CLOSE && _token != '=') {
          v = Alloc();
          Emit(OP_LOADNULLS, v, 1);
        } else {
          Expect('=');
          Exp ve = Expression();
          v = ToNextReg(ve);
        }
      }
      Emit(OP_NEWSLOT, kNoReg, t, k, v);
      Free(v);
      Free(k);
      n++;
      if (_token == ',') Lex();
    }
    _inlist = saved;
    Lex();
    return n;
  }

  // Compiles a function's parameter list and body; returns the register of the closure.
  SQInteger FunctionLiteral(const SQObjectPtr& name, bool lambda, SQInteger target) {
    Expect('(');
    SQFuncState* parent = _fs;
    SQFuncState child(_ss, parent);
    child._proto->_name = name;
    child._proto->_sourcename = _sourcename;
    child._proto->_line = _lex._tokenline;
    child.DeclareLocal(Str("this"), child.AllocReg());
    SQInteger nparams = 1, ndefaults = 0, firstdefault = -1;
    bool varparams = false;
    while (_token != ')') {
      if (_token == TK_VARPARAMS) {
        if (ndefaults > 0) Error("function with default parameters cannot have variable number of parameters");
        varparams = true;
        Lex();
        if (_token != ')') Error("expected ')'");
        break;
      }
      SQObjectPtr pname = ExpectId();
      child.DeclareLocal(pname, child.AllocReg());
      nparams++;
      if (_token == '=') {
        Lex();
        Exp d = Expression();
        SQInteger r = ToNextReg(d);
        if (firstdefault < 0) firstdefault = r;
        ndefaults++;
      } else if (ndefaults > 0) {
        Error("expected '='");
      }
      if (_token == ',') Lex();
      else if (_token != ')') Error("expected ')' or ','");
    }
    Lex();
    if (varparams) child.DeclareLocal(Str("vargv"), child.AllocReg());
    child._proto->_nparams = nparams;
    child._proto->_ndefaults = ndefaults;
    child._proto->_varparams = varparams;
    _fs = &child;
    SQInteger savedline = _prevline;
    bool savedlist = _inlist;
    _inlist = false;
    if (lambda) {
      Exp e = Expression();
      bool fresh = e.k == EK_TEMP;
      SQInteger r = ToAnyReg(e);
      if (fresh) MarkTailCall(r);
      Emit(OP_RETURN, r);
    } else {
      // The body is one statement, usually a block: `function f(x) return x;`
      // is a whole function. A block's locals live to the end of the function.
      if (_token == '{') {
        Lex();
        while (_token != '}') {
          Statement();
          if (_lex._prevtoken != '}' && _lex._prevtoken != ';') OptionalSemicolon();
        }
        Lex();
      } else {
        Statement();
      }
      Emit(OP_RETURN, kNoReg);
    }
    _inlist = savedlist;
    child.FinishFunction();
    _fs = parent;
    _prevline = savedline;
    SQInteger idx = (SQInteger)parent->_proto->_functions.size();
    parent->_proto->_functions.push_back(child._protoobj);
    if (firstdefault >= 0) {
      for (SQInteger r = firstdefault + ndefaults - 1; r >= firstdefault; r--) Free(r);
    }
    SQInteger t = target >= 0 ? target : Alloc();
    Emit(OP_CLOSURE, t, idx, firstdefault >= 0 ? firstdefault : 0);
    return t;
  }

  void MarkTailCall(SQInteger r) {
    if (_fs->_ntraps > 0 || _fs->Pc() == 0 || _fs->_lastjumptarget >= _fs->Pc()) return;
    SQInstruction& i = _fs->_proto->_instructions.back();
    if (i.op == OP_CALL && i.a0 == r) i.op = OP_TAILCALL;
  }

  SQInteger ClassBody() {
    SQInteger base = kNoReg, attrs = kNoReg;
    if (_token == TK_EXTENDS) {
      Lex();
      Exp b = Unary();
      base = ToNextReg(b);
    }
    if (_token == TK_ATTR_OPEN) {
      Lex();
      attrs = Alloc();
      Emit(OP_NEWTABLE, attrs, 0);
      TableBody(attrs, TK_ATTR_CLOSE);
    }
    if (attrs != kNoReg) Free(attrs);
    if (base != kNoReg) Free(base);
    SQInteger c = Alloc();
    Emit(OP_NEWCLASS, c, base, attrs);
    Expect('{');
    bool saved = _inlist;
    _inlist = true;
    while (_token != '}') {
      SQInteger a = kNoReg;
      if (_token == TK_ATTR_OPEN) {
        Lex();
        a = Alloc();
        Emit(OP_NEWTABLE, a, 0);
        TableBody(a, TK_ATTR_CLOSE);
      }
      bool isstatic = false;
      if (_token == TK_STATIC) {
        isstatic = true;
        Lex();
      }
      SQInteger k, v;
      if (_token == TK_FUNCTION || _token == TK_CONSTRUCTOR) {
        SQObjectPtr name;
        if (_token == TK_FUNCTION) {
          Lex();
          name = ExpectId();
        } else {
          Lex();
          name = Str("constructor");
        }
        k = Alloc();
        Emit(OP_LOAD, k, _fs->Literal(name));
        v = FunctionLiteral(name, false, -1);
      } else if (_token == '[') {
        Lex();
        Exp ke = CommaExpr();
        k = ToNextReg(ke);
        Expect(']');
        Expect('=');
        Exp ve = Expression();
        v = ToNextReg(ve);
      } else {
        SQObjectPtr name = ExpectId();
        k = Alloc();
        Emit(OP_LOAD, k, _fs->Literal(name));
        Expect('=');
        Exp ve = Expression();
        v = ToNextReg(ve);
      }
      Emit(OP_NEWSLOTA, a, (isstatic ? (1 << 16) : 0) | c, k, v);
      Free(v);
      Free(k);
      if (a != kNoReg) Free(a);
      if (_token == ';' || _token == ',') Lex();
    }
    _inlist = saved;
    Lex();
    return c;
  }

  // ---- statements -----------------------------------------------------------------

  void Statements() {
    while (_token != '}' && _token != TK_CASE && _token != TK_DEFAULT) {
      Statement();
      if (_lex._prevtoken != '}' && _lex._prevtoken != ';') OptionalSemicolon();
    }
  }

  void ScopedStatement() {
    SQInteger nl = _fs->NumLocals();
    Statement();
    _fs->CloseScope(nl, true);
  }

  void Statement() {
    Depth guard(this, _depth);
    _fs->SetLine(_lex._tokenline);
    if (_lineinfo) _fs->Emit(OP_LINE, 0, _lex._tokenline);
    switch (_token) {
      case ';': Lex(); break;
      case TK_IF: IfStatement(); break;
      case TK_WHILE: WhileStatement(); break;
      case TK_DO: DoWhileStatement(); break;
      case TK_FOR: ForStatement(); break;
      case TK_FOREACH: ForEachStatement(); break;
      case TK_SWITCH: SwitchStatement(); break;
      case TK_LOCAL: LocalStatement(); break;
      case TK_RETURN:
      case TK_YIELD: {
        bool isyield = _token == TK_YIELD;
        if (isyield) _fs->_proto->_bgenerator = true;
        Lex();
        if (!IsEndOfStatement()) {
          SQInteger saveddepth = _returndepth;
          SQFuncState* savedfs = _returnfs;
          if (!isyield) {
            _returndepth = _depth + 1;
            _returnfs = _fs;
          }
          bool savedsplit = _returnsplit;
          _returnsplit = false;
          Exp e = CommaExpr();
          _returndepth = saveddepth;
          _returnfs = savedfs;
          // A call's own result, not a variable; the second branch of a split
          // conditional is not a tail call either.
          bool fresh = e.k == EK_TEMP && !_returnsplit;
          _returnsplit = savedsplit;
          SQInteger r = ToAnyReg(e);
          if (isyield) {
            Emit(OP_YIELD, r);
          } else {
            if (fresh) MarkTailCall(r);
            Emit(OP_RETURN, r);
          }
          FreeExp(e);
        } else {
          Emit(isyield ? OP_YIELD : OP_RETURN, kNoReg);
        }
        break;
      }
      case TK_BREAK: {
        if (_fs->_loops.empty()) Error("'break' has to be in a loop block");
        SQLoopInfo& l = _fs->_loops.back();
        if (_fs->_ntraps > l.ntraps) Emit(OP_POPTRAP, 0, _fs->_ntraps - l.ntraps);
        EmitCloseTo(l.nlocals);
        l.breaks.push_back(Emit(OP_JMP, 0, 0));
        Lex();
        break;
      }
      case TK_CONTINUE: {
        SQLoopInfo* l = nullptr;
        for (auto it = _fs->_loops.rbegin(); it != _fs->_loops.rend(); ++it)
          if (!it->isswitch) {
            l = &*it;
            break;
          }
        if (!l) Error("'continue' has to be in a loop block");
        if (_fs->_ntraps > l->ntraps) Emit(OP_POPTRAP, 0, _fs->_ntraps - l->ntraps);
        EmitCloseTo(l->nlocals);
        l->continues.push_back(Emit(OP_JMP, 0, 0));
        Lex();
        break;
      }
      case TK_FUNCTION: FunctionStatement(); break;
      case TK_CLASS: ClassStatement(); break;
      case TK_ENUM: EnumStatement(); break;
      case TK_CONST: ConstStatement(); break;
      case '{': {
        Lex();
        SQInteger nl = _fs->NumLocals();
        Statements();
        Expect('}');
        _fs->CloseScope(nl, true);
        break;
      }
      case TK_TRY: TryStatement(); break;
      case TK_THROW: {
        Lex();
        Exp e = CommaExpr();
        SQInteger r = ToAnyReg(e);
        Emit(OP_THROW, r);
        FreeExp(e);
        break;
      }
      default: {
        Exp e = CommaExpr();
        DiscardStatement(e);
        break;
      }
    }
    _fs->SetFreeReg(LocalsTop());
  }

  // A statement's value is unused: `i++` then needs no copy of the old value.
  void DiscardStatement(Exp& e) {
    auto& code = _fs->_proto->_instructions;
    SQInteger pc = _fs->Pc();
    if (e.k == EK_TEMP && pc >= 2 && _fs->_lastjumptarget < pc - 1) {
      SQInstruction& inc = code[(size_t)(pc - 1)];
      SQInstruction& mv = code[(size_t)(pc - 2)];
      if (inc.op == OP_INC && inc.a0 == inc.a1 && mv.op == OP_MOVE && mv.a0 == e.reg && mv.a1 == inc.a0) {
        mv = inc;
        code.pop_back();
        auto& li = _fs->_proto->_lineinfos;
        while (!li.empty() && li.back().op >= _fs->Pc()) li.pop_back();
        _fs->_lastline = li.empty() ? -1 : li.back().line;
      }
    }
    Discard(e);
  }

  void EmitCloseTo(SQInteger nlocals) {
    for (SQInteger i = nlocals; i < _fs->NumLocals(); i++) {
      if (_fs->_locals[(size_t)i].captured) {
        Emit(OP_CLOSE, _fs->_locals[(size_t)nlocals].reg);
        return;
      }
    }
  }

  void PushLoop(bool isswitch) {
    SQLoopInfo l;
    l.ntraps = _fs->_ntraps;
    l.nlocals = _fs->NumLocals();
    l.isswitch = isswitch;
    _fs->_loops.push_back(l);
  }

  void PopLoop(SQInteger breaktarget, SQInteger continuetarget) {
    SQLoopInfo l = _fs->_loops.back();
    _fs->_loops.pop_back();
    for (SQInteger j : l.breaks) _fs->PatchJump(j, breaktarget);
    for (SQInteger j : l.continues) _fs->PatchJump(j, continuetarget);
  }

  // Emits a jump taken when `e` is false; a comparison just computed folds
  // into the jump. Returns the jump to patch.
  SQInteger JumpIfFalse(Exp& e) {
    SQInteger pc = _fs->Pc();
    if (e.k == EK_TEMP && pc >= 1 && _fs->_lastjumptarget < pc) {
      SQInstruction last = _fs->_proto->_instructions.back();
      uint8_t holds = OP__COUNT;
      switch (last.op) {
        case OP_LT: holds = OP_JLT; break;
        case OP_LE: holds = OP_JLE; break;
        case OP_GT: holds = OP_JGT; break;
        case OP_GE: holds = OP_JGE; break;
        case OP_EQ: holds = OP_JEQ; break;
        case OP_NE: holds = OP_JNE; break;
        default: break;
      }
      if (holds != OP__COUNT && last.a0 == e.reg) {
        _fs->_proto->_instructions.pop_back();
        FreeExp(e);
        return Emit(NegatedCompareJump(holds), last.a1, 0, last.a2, last.a3 & 1);
      }
    }
    SQInteger r = ToAnyReg(e);
    FreeExp(e);
    return Emit(OP_JZ, r, 0);
  }

  SQInteger Condition() {
    Expect('(');
    Exp c = CommaExpr();
    SQInteger j = JumpIfFalse(c);
    Expect(')');
    return j;
  }

  void IfStatement() {
    Lex();
    SQInteger j = Condition();
    ScopedStatement();
    if (_token == ';') {
      Lex();
    }
    if (_token == TK_ELSE) {
      SQInteger jend = Emit(OP_JMP, 0, 0);
      _fs->PatchJump(j, _fs->Pc());
      Lex();
      ScopedStatement();
      _fs->PatchJump(jend, _fs->Pc());
    } else {
      _fs->PatchJump(j, _fs->Pc());
    }
  }

  // `i++` (or `i--`) just before a loop's closing test of `i` against a value
  // becomes one instruction that steps and tests, when nothing jumps between
  // them and both stand on one line (the line an error reports).
  bool FuseStep(SQInteger test) {
    auto& code = _fs->_proto->_instructions;
    SQInteger pc = _fs->Pc();
    if (pc < 1 || _fs->_lastjumptarget >= pc) return false;
    const SQInstruction inc = code[(size_t)(pc - 1)];
    const SQInstruction cmp = code[(size_t)test];
    int8_t step = (int8_t)inc.a2;
    if (inc.op != OP_INC || inc.a0 != inc.a1 || (step != 1 && step != -1) || cmp.a0 != inc.a0 ||
        (!(cmp.a3 & 1) && cmp.a2 == inc.a0))
      return false;
    if (_fs->_proto->GetLine(&code[(size_t)(pc - 1)]) != _fs->_proto->GetLine(&code[(size_t)test])) return false;
    // The copy jumps back while the test holds: the negation of the exit jump.
    int code3 = CompareCode(NegatedCompareJump(cmp.op));
    code.back().op = OP_LOOPSTEP;
    code.back().a2 = cmp.a2;
    code.back().a3 = (uint8_t)((cmp.a3 & 1) | (code3 << 1) | (step < 0 ? 16 : 0));
    code.back().a1 = (int32_t)(test + 1 - pc);
    // The usual form, up by one while below, has an opcode with no flags to test.
    if (code.back().a3 <= 1) code.back().op = OP_LOOPINC;
    return true;
  }

  // Closes a loop whose test is the code [top, exitjump] by repeating that test
  // at the bottom with the jump turned round, so that an iteration costs one
  // jump fewer. The copy keeps the test's lines for error reports. A test with
  // jumps of its own is not copied: the loop jumps back to it instead.
  void CloseLoop(SQInteger top, SQInteger exitjump) {
    auto& code = _fs->_proto->_instructions;
    bool copyable = exitjump >= top;
    for (SQInteger pc = top; copyable && pc < exitjump; pc++) {
      uint8_t op = code[(size_t)pc].op;
      if (op == OP_JMP || op == OP_JZ || op == OP_JNZ || op == OP_JCMP || IsCompareJump(op) || op == OP_FOREACH ||
          op == OP_PUSHTRAP || op == OP_LINE || op == OP_YIELD || op == OP_LOOPSTEP || op == OP_LOOPINC)
        copyable = false;
    }
    uint8_t last = copyable ? code[(size_t)exitjump].op : (uint8_t)OP_JMP;
    if (last != OP_JZ && !IsCompareJump(last)) {
      Emit(OP_JMP, 0, top - (_fs->Pc() + 1));
      return;
    }
    if (top == exitjump && IsCompareJump(last) && FuseStep(exitjump)) return;
    SQInteger savedline = _fs->_lastline;
    for (SQInteger pc = top; pc <= exitjump; pc++) {
      SQInstruction i = code[(size_t)pc];
      _fs->SetLine(_fs->_proto->GetLine(&code[(size_t)pc]));
      if (pc == exitjump) {
        i.op = i.op == OP_JZ ? (uint8_t)OP_JNZ : NegatedCompareJump(i.op);
        i.a1 = (int32_t)(exitjump + 1 - (_fs->Pc() + 1));
      }
      _fs->Emit(i.op, i.a0, i.a1, i.a2, i.a3);
    }
    _fs->SetLine(savedline);
  }

  void WhileStatement() {
    Lex();
    SQInteger top = _fs->Pc();
    SQInteger j = Condition();
    PushLoop(false);
    ScopedStatement();
    CloseLoop(top, j);
    _fs->PatchJump(j, _fs->Pc());
    PopLoop(_fs->Pc(), top);
  }

  void DoWhileStatement() {
    Lex();
    SQInteger top = _fs->Pc();
    PushLoop(false);
    ScopedStatement();
    Expect(TK_WHILE);
    SQInteger condpc = _fs->Pc();
    Expect('(');
    Exp c = CommaExpr();
    SQInteger r = ToAnyReg(c);
    FreeExp(c);
    Expect(')');
    Emit(OP_JNZ, r, top - (_fs->Pc() + 1));
    _fs->_lastjumptarget = std::max(_fs->_lastjumptarget, top);
    PopLoop(_fs->Pc(), condpc);
  }

  void ForStatement() {
    Lex();
    Expect('(');
    SQInteger nl = _fs->NumLocals();
    if (_token == TK_LOCAL) {
      LocalStatement();
    } else if (_token != ';') {
      Exp e = CommaExpr();
      Discard(e);
      _fs->SetFreeReg(LocalsTop());
    }
    Expect(';');
    SQInteger top = _fs->Pc();
    SQInteger jexit = -1;
    if (_token != ';') {
      Exp c = CommaExpr();
      jexit = JumpIfFalse(c);
    }
    Expect(';');
    SQInteger incstart = _fs->Pc();
    size_t lineinfos = _fs->_proto->_lineinfos.size();
    SQInteger savedline = _fs->_lastline;
    if (_token != ')') {
      Exp e = CommaExpr();
      DiscardStatement(e);
      _fs->SetFreeReg(LocalsTop());
    }
    Expect(')');
    std::vector<SQInstruction> inc(_fs->_proto->_instructions.begin() + incstart, _fs->_proto->_instructions.end());
    // The step moves after the body but keeps its own lines for error reports.
    std::vector<SQInteger> inclines;
    for (size_t k = 0; k < inc.size(); k++)
      inclines.push_back(_fs->_proto->GetLine(&_fs->_proto->_instructions[(size_t)incstart + k]));
    _fs->_proto->_instructions.resize((size_t)incstart);
    _fs->_proto->_lineinfos.resize(lineinfos);
    _fs->_lastline = savedline;
    PushLoop(false);
    ScopedStatement();
    SQInteger conttarget = _fs->Pc();
    for (size_t k = 0; k < inc.size(); k++) {
      _fs->SetLine(inclines[k]);
      _fs->_proto->_instructions.push_back(inc[k]);
    }
    CloseLoop(top, jexit);
    _fs->_lastjumptarget = std::max(_fs->_lastjumptarget, top);
    if (jexit >= 0) _fs->PatchJump(jexit, _fs->Pc());
    PopLoop(_fs->Pc(), conttarget);
    _fs->CloseScope(nl, true);
  }

  void ForEachStatement() {
    Lex();
    Expect('(');
    SQObjectPtr keyname, valname = ExpectId();
    if (_token == ',') {
      Lex();
      keyname = valname;
      valname = ExpectId();
    }
    Expect(TK_IN);
    Exp c = Expression();
    Expect(')');
    SQInteger nl = _fs->NumLocals();
    // Error reports list the hidden iterator only for a loop over a local
    // variable, as the reference's do.
    bool overlocal = c.k == EK_LOCAL;
    SQInteger creg = ToNextReg(c);
    _fs->DeclareLocal(Str(""), creg);
    SQInteger kreg = Alloc();
    Emit(OP_LOADNULLS, kreg, 3);
    SQInteger vreg = Alloc();
    SQInteger ireg = Alloc();
    _fs->DeclareLocal(keyname._type == OT_NULL ? Str("@INDEX@") : keyname, kreg);
    _fs->DeclareLocal(valname, vreg);
    _fs->DeclareLocal(Str(overlocal ? "@ITERATOR@" : ""), ireg);
    SQInteger top = _fs->Pc();
    SQInteger jf = Emit(OP_FOREACH, creg, 0, kreg, vreg);
    PushLoop(false);
    ScopedStatement();
    Emit(OP_JMP, 0, top - (_fs->Pc() + 1));
    _fs->_lastjumptarget = std::max(_fs->_lastjumptarget, top);
    _fs->PatchJump(jf, _fs->Pc());
    PopLoop(_fs->Pc(), top);
    _fs->CloseScope(nl, true);
  }

  void SwitchStatement() {
    Lex();
    Expect('(');
    Exp e = CommaExpr();
    Expect(')');
    SQInteger nl = _fs->NumLocals();
    SQInteger sreg = ToNextReg(e);
    _fs->DeclareLocal(Str(""), sreg);
    Expect('{');
    PushLoop(true);
    SQInteger jnext = -1, jfall = -1;
    while (_token == TK_CASE) {
      Lex();
      if (jnext >= 0) _fs->PatchJump(jnext, _fs->Pc());
      Exp v = Expression();
      SQInteger vr = ToAnyReg(v);
      FreeExp(v);
      SQInteger t = Alloc();
      Emit(OP_EQ, t, sreg, vr);
      jnext = Emit(OP_JZ, t, 0);
      Free(t);
      Expect(':');
      if (jfall >= 0) _fs->PatchJump(jfall, _fs->Pc());
      SQInteger bl = _fs->NumLocals();
      Statements();
      _fs->CloseScope(bl, true);
      jfall = Emit(OP_JMP, 0, 0);
    }
    if (jnext >= 0) _fs->PatchJump(jnext, _fs->Pc());
    if (_token == TK_DEFAULT) {
      Lex();
      Expect(':');
      if (jfall >= 0) _fs->PatchJump(jfall, _fs->Pc());
      jfall = -1;
      SQInteger bl = _fs->NumLocals();
      Statements();
      _fs->CloseScope(bl, true);
    }
    if (jfall >= 0) _fs->PatchJump(jfall, _fs->Pc());
    Expect('}');
    PopLoop(_fs->Pc(), 0);
    _fs->CloseScope(nl, true);
  }

  void LocalStatement() {
    Lex();
    if (_token == TK_FUNCTION) {
      Lex();
      SQObjectPtr name = ExpectId();
      SQInteger r = Alloc();
      _fs->DeclareLocal(name, r);
      FunctionLiteral(name, false, r);
      return;
    }
    for (;;) {
      SQObjectPtr name = ExpectId();
      SQInteger r;
      if (_token == '=') {
        Lex();
        Exp e = Expression();
        r = ToNextReg(e);
      } else {
        r = Alloc();
        Emit(OP_LOADNULLS, r, 1);
      }
      _fs->DeclareLocal(name, r);
      if (_token != ',') break;
      Lex();
    }
  }

  // `function a.b.c()` / `class a.b` targets: returns the object register and key literal.
  void DeclTarget(SQInteger& objreg, SQObjectPtr& key) {
    SQObjectPtr first = ExpectId();
    if (_token != '.' && _token != TK_DOUBLE_COLON) {
      objreg = 0;
      key = first;
      return;
    }
    Exp e = Identifier(first);
    key = first;
    while (_token == '.' || _token == TK_DOUBLE_COLON) {
      Lex();
      SQObjectPtr next = ExpectId();
      if (_token == '.' || _token == TK_DOUBLE_COLON) {
        SQInteger obj = ToAnyReg(e);
        Exp f;
        f.k = EK_FIELDK;
        f.reg = obj;
        f.aux = _fs->Literal(next);
        e = f;
      } else {
        key = next;
      }
    }
    objreg = ToAnyReg(e);
  }

  void FunctionStatement() {
    Lex();
    SQInteger obj;
    SQObjectPtr key;
    DeclTarget(obj, key);
    SQInteger k = Alloc();
    Emit(OP_LOAD, k, _fs->Literal(key));
    SQInteger v = FunctionLiteral(key, false, -1);
    Emit(OP_NEWSLOT, kNoReg, obj, k, v);
  }

  // The name of a class statement is an expression that must name a slot:
  // a global, `a.b.c`, `a[k]` or `::x`.
  void ClassStatement() {
    Lex();
    Exp target = Postfix(Factor());
    SQInteger obj, key;
    switch (target.k) {
      case EK_GLOBAL:
        obj = 0;
        key = Alloc();
        Emit(OP_LOAD, key, target.aux);
        break;
      case EK_FIELDK:
        obj = target.reg;
        key = Alloc();
        Emit(OP_LOAD, key, target.aux);
        break;
      case EK_FIELD:
        obj = target.reg;
        key = target.aux;
        break;
      case EK_LOCAL:
      case EK_OUTER: Error("cannot create a class in a local with the syntax(class <local>)");
      default: Error("invalid class name");
    }
    SQInteger v = ClassBody();
    Emit(OP_NEWSLOT, kNoReg, obj, key, v);
  }

  // A constant or enum value is one literal, negated numbers included; it is
  // fixed before any expression could be evaluated.
  SQObjectPtr ConstValue() {
    bool negate = false;
    if (_token == '-') {
      negate = true;
      Lex();
    }
    SQObjectPtr val;
    switch (_token) {
      case TK_INTEGER:
        val = SQObjectPtr(negate ? (SQInteger)(0 - (SQUnsignedInteger)_lex._nvalue) : _lex._nvalue);
        break;
      case TK_FLOAT: val = SQObjectPtr(negate ? -_lex._fvalue : _lex._fvalue); break;
      case TK_STRING_LITERAL:
        if (negate) Error("scalar expected : integer,float or string");
        val = MakeString(_ss, _lex._svalue.data(), (SQInteger)_lex._svalue.size());
        break;
      default: Error("scalar expected : integer,float or string");
    }
    Lex();
    return val;
  }

  void EnumStatement() {
    Lex();
    SQObjectPtr name = ExpectId();
    Expect('{');
    SQObjectPtr table = MakeObj(OT_TABLE, SQTable::Create(_ss, 0));
    SQInteger next = 0;
    while (_token != '}') {
      SQObjectPtr key = ExpectId();
      SQObjectPtr val;
      if (_token == '=') {
        Lex();
        val = ConstValue();
      } else {
        // Only members without a value count: `enum { A = 10, B }` makes B 0.
        val = SQObjectPtr(next++);
      }
      table._unVal.pTable->NewSlot(key, val);
      if (_token == ',') Lex();
    }
    Lex();
    _ss->_consts._unVal.pTable->NewSlot(name, table);
  }

  void ConstStatement() {
    Lex();
    SQObjectPtr name = ExpectId();
    Expect('=');
    SQObjectPtr val = ConstValue();
    _ss->_consts._unVal.pTable->NewSlot(name, val);
  }

  void TryStatement() {
    Lex();
    SQInteger trap = Emit(OP_PUSHTRAP, 0, 0);
    _fs->_ntraps++;
    if (!_fs->_loops.empty()) {
    }
    ScopedStatement();
    _fs->_ntraps--;
    Emit(OP_POPTRAP, 0, 1);
    SQInteger jend = Emit(OP_JMP, 0, 0);
    if (_token == ';') Lex();
    Expect(TK_CATCH);
    Expect('(');
    SQObjectPtr name = ExpectId();
    Expect(')');
    _fs->PatchJump(trap, _fs->Pc());
    SQInteger nl = _fs->NumLocals();
    SQInteger r = Alloc();
    _fs->_proto->_instructions[(size_t)trap].a0 = (uint8_t)r;
    _fs->DeclareLocal(name, r);
    Statement();
    _fs->CloseScope(nl, true);
    _fs->PatchJump(jend, _fs->Pc());
  }

  SQSharedState* _ss;
  SQLexer _lex;
  bool _lineinfo;
  SQObjectPtr _sourcename;
  SQInteger _token = 0;
  SQInteger _prevline = 1;
  SQFuncState* _fs = nullptr;
  bool _inlist = false;
  SQInteger _depth = 0;
  // Set while a return statement's own expression is parsed: a conditional
  // that is the whole of it returns from each branch instead of joining.
  SQInteger _returndepth = -1;
  SQFuncState* _returnfs = nullptr;
  bool _returnsplit = false;
};

}  // namespace

bool Compile(SQVM* vm, SQLEXREADFUNC rg, SQUserPointer up, const char* sourcename, SQObjectPtr& out,
             bool raiseerror, bool lineinfo) {
  Compiler c(vm, rg, up, sourcename, lineinfo);
  std::string err;
  SQInteger line = 0, col = 0;
  if (c.Compile(out, err, line, col)) return true;
  if (raiseerror && vm->_ss->_compilererrorhandler)
    vm->_ss->_compilererrorhandler(vm, err.c_str(), sourcename ? sourcename : "", line, col);
  vm->_lasterror = MakeString(vm->_ss, err.c_str());
  return false;
}
