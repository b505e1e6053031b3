// VM setup, calls, frames, errors and the object protocol (get/set/arith...).
#include "sqvm.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "sqarray.h"

SQVM::SQVM(SQSharedState* ss) : _ss(ss) {}

namespace {
// Keeps a nesting counter right when an out-of-memory error unwinds through.
struct Nesting {
  SQInteger& n;
  explicit Nesting(SQInteger& c) : n(c) { n++; }
  ~Nesting() { n--; }
};
}  // namespace

SQVM::~SQVM() {
  CloseOuters(0);
  if (_releasehook) _releasehook(_foreignptr, 0);
}

bool SQVM::Init(SQVM* friendvm, SQInteger stacksize) {
  if (stacksize < 64) stacksize = 64;
  _stack.resize((size_t)stacksize);
  _framelimit = stacksize - 64;
  _callsstack.SetDepthLimit((size_t)kMaxCallDepth);
  _callsstack.reserve(64);
  if (friendvm) {
    _roottable = friendvm->_roottable;
    _errorhandler = friendvm->_errorhandler;
    _debughook = friendvm->_debughook;
    _debughook_native = friendvm->_debughook_native;
    _debughook_closure = friendvm->_debughook_closure;
  }
  return true;
}

bool SQVM::GrowStack(SQInteger needed) {
  if (needed > kMaxStackSize) return false;
  size_t ns = _stack.size() * 2;
  while ((SQInteger)ns < needed) ns *= 2;
  _stack.resize(ns);
  _framelimit = (SQInteger)ns - 64;
  return true;
}

void SQVM::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  for (SQInteger i = 0; i < _top && i < (SQInteger)_stack.size(); i++) visit(_stack[(size_t)i], ctx);
  for (auto& c : _callsstack) visit(c.closure, ctx);
  visit(_roottable, ctx);
  visit(_lasterror, ctx);
  visit(_errorhandler, ctx);
  visit(_debughook_closure, ctx);
}

void SQVM::Finalize() {
  CloseOuters(0);
  _callsstack.clear();
  _etraps.clear();
  for (auto& o : _stack) o.Null();
  _top = 0;
  _stackbase = 0;
  _roottable.Null();
  _lasterror.Null();
  _errorhandler.Null();
  _debughook_closure.Null();
}

// ---- outer variables ---------------------------------------------------------

SQOuter* SQVM::FindOuter(SQInteger idx) {
  SQOuter** pp = &_openouters;
  while (*pp && (*pp)->_idx >= idx) {
    if ((*pp)->_idx == idx) return *pp;
    pp = &(*pp)->_nextopen;
  }
  SQOuter* o = new SQOuter();
  o->_vm = this;
  o->_idx = idx;
  o->_nextopen = *pp;
  *pp = o;
  o->AddToChain(_ss);
  return o;
}

void SQVM::CloseOuters(SQInteger fromidx) {
  while (_openouters && _openouters->_idx >= fromidx) {
    SQOuter* o = _openouters;
    _openouters = o->_nextopen;
    o->_value = _stack[(size_t)o->_idx];
    o->_vm = nullptr;
    o->_nextopen = nullptr;
  }
}

// ---- errors ------------------------------------------------------------------

void SQVM::RaiseError(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  _lasterror = MakeString(_ss, buf);
}

SQObjectPtr SQVM::PrintObj(const SQObjectPtr& o) {
  char buf[64];
  switch (o._type) {
    case OT_STRING: return o;
    case OT_INTEGER: snprintf(buf, sizeof buf, "%d", o._unVal.nInteger); return MakeString(_ss, buf);
    // Error texts show a float with 14 significant digits, not print's 6.
    case OT_FLOAT: snprintf(buf, sizeof buf, "%.14g", (double)o._unVal.fFloat); return MakeString(_ss, buf);
    default: return MakeString(_ss, GetTypeName(o._type));
  }
}

// A key that is no string or number is named by its type: t[true] says
// "the index 'bool' does not exist".
void SQVM::RaiseIdxError(const SQObjectPtr& key) {
  SQObjectPtr s = PrintObj(key);
  RaiseError("the index '%s' does not exist", _stringval(s));
}

void SQVM::RaiseCompareError(const SQObjectPtr& a, const SQObjectPtr& b) {
  SQObjectPtr sa = PrintObj(a), sb = PrintObj(b);
  RaiseError("comparison between '%s' and '%s'", _stringval(sa), _stringval(sb));
}

static const char* IdxTypeName(SQInteger mask) {
  switch (mask) {
    case _RT_NULL: return "null";
    case _RT_INTEGER: return "integer";
    case _RT_FLOAT: return "float";
    case _RT_BOOL: return "bool";
    case _RT_STRING: return "string";
    case _RT_TABLE: return "table";
    case _RT_ARRAY: return "array";
    case _RT_USERDATA:
    case _RT_USERPOINTER: return "userdata";
    // A mask of script and native functions spells "function|function".
    case _RT_CLOSURE:
    case _RT_NATIVECLOSURE: return "function";
    case _RT_GENERATOR: return "generator";
    case _RT_THREAD: return "thread";
    case _RT_FUNCPROTO: return "function";
    case _RT_CLASS: return "class";
    case _RT_INSTANCE: return "instance";
    case _RT_WEAKREF: return "weakref";
  }
  return "unknown";
}

void SQVM::RaiseParamTypeError(SQInteger nparam, SQInteger typemask, SQInteger type) {
  std::string exp;
  bool first = true;
  for (SQInteger bit = 1; bit <= _RT_WEAKREF; bit <<= 1) {
    if (typemask & bit) {
      if (!first) exp += "|";
      exp += IdxTypeName(bit);
      first = false;
    }
  }
  RaiseError("parameter %d has an invalid type '%s' ; expected: '%s'", (int)nparam,
             GetTypeName((SQObjectType)type), exp.c_str());
}

void SQVM::CallErrorHandler(const SQObjectPtr& e) {
  if (_errorhandler._type != OT_CLOSURE && _errorhandler._type != OT_NATIVECLOSURE) return;
  if (_nmetamethodscall > 50) return;
  SQObjectPtr handler = _errorhandler, err = e, saved = _lasterror;
  _nmetamethodscall++;
  Push(_roottable);
  Push(err);
  SQObjectPtr dummy;
  Call(handler, 2, _top - 2, dummy, false);
  Pop(2);
  _nmetamethodscall--;
  _lasterror = saved;
}

void SQVM::CallDebugHook(SQInteger type, SQInteger forcedline) {
  if (!_debughook || _nmetamethodscall > 0) return;
  SQCallInfo& c = *ci();
  const char* src = "unknown";
  const char* fname = "unknown";
  SQInteger line = forcedline;
  if (c.closure._type == OT_CLOSURE) {
    SQFunctionProto* fp = c.closure._unVal.pClosure->Proto();
    if (fp->_sourcename._type == OT_STRING) src = _stringval(fp->_sourcename);
    if (fp->_name._type == OT_STRING) fname = _stringval(fp->_name);
    if (!forcedline && c.ip) line = fp->GetLine(c.ip - 1);
  }
  _debughook = false;
  if (_debughook_native) {
    _debughook_native(this, type, src, line, fname);
  } else if (_debughook_closure._type != OT_NULL) {
    SQObjectPtr hook = _debughook_closure;
    SQInteger nparams = 5;
    Push(_roottable);
    Push(SQObjectPtr((SQInteger)type));
    Push(MakeString(_ss, src));
    Push(SQObjectPtr(line));
    Push(MakeString(_ss, fname));
    SQObjectPtr dummy;
    Call(hook, nparams, _top - nparams, dummy, false);
    Pop(nparams);
  }
  _debughook = true;
}

SQInteger SQVM::CurrentLine(const SQCallInfo& c) const {
  if (c.closure._type != OT_CLOSURE || !c.ip) return -1;
  SQFunctionProto* fp = c.closure._unVal.pClosure->Proto();
  const SQInstruction* ip = c.ip;
  if (ip > fp->_instructions.data()) ip--;
  return fp->GetLine(ip);
}

// ---- calls -------------------------------------------------------------------

// The calls the inline path in the header does not take: defaults, varargs, a
// bound environment, a stack that must grow, or too deep a call chain.
bool SQVM::StartCallSlow(SQClosure* c, SQInteger target, SQInteger nargs, SQInteger newbase) {
  SQFunctionProto* fp = c->Proto();
  SQInteger nparams = fp->_nparams;
  SQInteger newtop = newbase + fp->_stacksize;
  if ((SQInteger)_callsstack.size() >= kMaxCallDepth) {
    RaiseError("stack overflow");
    return false;
  }
  if (newtop + 64 > (SQInteger)_stack.size() && !GrowStack(newtop + 64)) {
    RaiseError("stack overflow");
    return false;
  }
  if (nargs != nparams) {
    SQInteger ndef = fp->_ndefaults;
    if (nargs < nparams && nparams - nargs <= ndef) {
      for (SQInteger i = nargs; i < nparams; i++)
        _stack[(size_t)(newbase + i)] = c->_defaultparams[(size_t)(ndef - (nparams - i))];
      nargs = nparams;
    } else if (!(fp->_varparams && nargs > nparams)) {
      RaiseError("wrong number of parameters");
      return false;
    }
  }
  if (fp->_varparams) {
    SQInteger nvar = nargs > nparams ? nargs - nparams : 0;
    SQArray* a = SQArray::Create(_ss, nvar);
    SQObjectPtr arr = MakeObj(OT_ARRAY, a);
    for (SQInteger i = 0; i < nvar; i++) a->_values[(size_t)i] = std::move(_stack[(size_t)(newbase + nparams + i)]);
    _stack[(size_t)(newbase + nparams)] = arr;
    for (SQInteger i = newbase + nparams + 1; i < newbase + nargs; i++) _stack[(size_t)i].Null();
  }
  if (c->_env._type == OT_WEAKREF) {
    SQObject& env = c->_env._unVal.pWeakRef->_obj;
    _stack[(size_t)newbase] = env;
  }
  PushFrame(c, fp, target, newbase, newtop);
  return true;
}

void SQVM::LeaveFrameSlow() {
  SQCallInfo& c = _callsstack.back();
  if (_openouters) CloseOuters(_stackbase);
  for (SQInteger i = 0; i < c.ntraps; i++) _etraps.pop_back();
  SQInteger oldtop = _top;
  SQInteger base = _stackbase;
  _stackbase = c.prevstkbase;
  _top = c.prevtop;
  if (c.generator) c.generator->_state = SQGenerator::eDead;
  ClearSlots(base, oldtop);
  _callsstack.pop_back();
}

bool SQVM::CallNative(SQNativeClosure* nc, SQInteger nargs, SQInteger newbase, SQObjectPtr& retval, bool& suspend) {
  suspend = false;
  SQInteger check = nc->_nparamscheck;
  if ((check > 0 && check != nargs) || (check < 0 && nargs < -check)) {
    RaiseError("wrong number of parameters");
    return false;
  }
  SQInteger ntc = (SQInteger)nc->_typecheck.size();
  for (SQInteger i = 0; i < ntc && i < nargs; i++) {
    SQInteger mask = nc->_typecheck[(size_t)i];
    SQObjectType t = _stack[(size_t)(newbase + i)]._type;
    if (mask != -1 && !(t & mask)) {
      RaiseParamTypeError(i, mask, t);
      return false;
    }
  }
  if (!CanNestNative()) return false;
  SQInteger nouters = (SQInteger)nc->_outervalues.size();
  SQInteger needed = newbase + nargs + nouters + 64;
  if (needed > (SQInteger)_stack.size() && !GrowStack(needed)) {
    RaiseError("stack overflow");
    return false;
  }
  {
    // The frame's reference keeps the native alive while it runs.
    _callsstack.emplace_back();
    SQCallInfo& nci = _callsstack.back();
    nci.closure._type = OT_NATIVECLOSURE;
    nci.closure._unVal.pNativeClosure = nc;
    nc->_uiRef++;
    nci.prevstkbase = _stackbase;
    nci.prevtop = _top;
  }
  _stackbase = newbase;
  _top = newbase + nargs;
  for (SQInteger i = 0; i < nouters; i++) _stack[(size_t)_top++] = nc->_outervalues[(size_t)i];
  if (nc->_env._type == OT_WEAKREF) _stack[(size_t)newbase] = nc->_env._unVal.pWeakRef->_obj;
  SQInteger ret;
  {
    NativeNesting nest(this);
    ret = nc->_function(this);
  }
  bool ok = true;
  if (ret == kSuspendFlag) {
    suspend = true;
    retval = _top > _stackbase ? Top() : SQObjectPtr();
  } else if (ret < 0) {
    ok = false;
  } else if (ret > 0) {
    retval = Top();
  } else {
    retval.Null();
  }
  SQCallInfo& c = _callsstack.back();
  SQInteger oldtop = _top;
  _stackbase = c.prevstkbase;
  _top = c.prevtop;
  // Arguments and whatever the native pushed are dead now; drop them so
  // objects are released as soon as the script lets go of them.
  if (oldtop > newbase + 1) ClearSlots(newbase + 1, oldtop);
  _callsstack.pop_back();
  return ok;
}

bool SQVM::CreateClassInstance(SQClass* c, SQObjectPtr& inst, SQObjectPtr& constructor) {
  inst = MakeObj(OT_INSTANCE, c->CreateInstance());
  if (c->_constructoridx >= 0) constructor = c->_methods[(size_t)c->_constructoridx].val;
  else constructor.Null();
  return true;
}

bool SQVM::Construct(SQClass* c, SQInteger nargs, SQInteger stackbase, SQObjectPtr& res) {
  SQObjectPtr inst, ctor;
  CreateClassInstance(c, inst, ctor);
  _stack[(size_t)stackbase] = inst;
  if (ctor._type != OT_NULL) {
    SQObjectPtr dummy;
    if (!Call(ctor, nargs, stackbase, dummy, false)) return false;
  }
  res = inst;
  return true;
}

bool SQVM::CallOther(const SQObjectPtr& closure, SQInteger nparams, SQInteger stackbase, SQObjectPtr& outres,
                     bool raiseerror) {
  switch (closure._type) {
    case OT_CLOSURE: return Execute(closure, nparams, stackbase, outres, raiseerror);
    case OT_NATIVECLOSURE: {
      bool suspend;
      SQObjectPtr c = closure;
      return CallNative(c._unVal.pNativeClosure, nparams, stackbase, outres, suspend);
    }
    case OT_CLASS: {
      SQObjectPtr c = closure;
      return Construct(c._unVal.pClass, nparams, stackbase, outres);
    }
    case OT_TABLE:
    case OT_INSTANCE:
    case OT_USERDATA: {
      SQObjectPtr mm;
      if (GetDelegateMeta(closure, MT_CALL, mm)) {
        SQObjectPtr self = closure;
        Push(self);
        for (SQInteger i = 0; i < nparams; i++) Push(SQObjectPtr(_stack[(size_t)(stackbase + i)]));
        bool ok = Call(mm, nparams + 1, _top - (nparams + 1), outres, raiseerror);
        Pop(nparams + 1);
        return ok;
      }
    }
    // fallthrough
    default: RaiseError("attempt to call '%s'", GetTypeName(closure._type)); return false;
  }
}

bool SQVM::CallMetaMethod(const SQObjectPtr& closure, SQInteger nparams, SQObjectPtr& outres) {
  SQObjectPtr c = closure;
  bool ok;
  {
    Nesting nest(_nmetamethodscall);
    ok = Call(c, nparams, _top - nparams, outres, false);
  }
  Pop(nparams);
  return ok;
}

// ---- delegation --------------------------------------------------------------

SQTable* SQVM::DefaultDelegate(SQObjectType t) {
  SQObjectPtr* d = nullptr;
  switch (t) {
    case OT_TABLE: d = &_ss->_tablects; break;
    case OT_ARRAY: d = &_ss->_arrayctx; break;
    case OT_STRING: d = &_ss->_stringdel; break;
    case OT_INTEGER: case OT_FLOAT: case OT_BOOL: d = &_ss->_numberdel; break;
    case OT_CLOSURE: case OT_NATIVECLOSURE: d = &_ss->_closuredel; break;
    case OT_GENERATOR: d = &_ss->_generatordel; break;
    case OT_THREAD: d = &_ss->_threaddel; break;
    case OT_CLASS: d = &_ss->_classdel; break;
    case OT_INSTANCE: d = &_ss->_instancedel; break;
    case OT_WEAKREF: d = &_ss->_weakrefdel; break;
    default: return nullptr;
  }
  return d->_type == OT_TABLE ? d->_unVal.pTable : nullptr;
}

bool SQVM::GetDelegateMeta(const SQObjectPtr& o, SQMetaMethod mm, SQObjectPtr& closure) {
  switch (o._type) {
    case OT_TABLE:
    case OT_USERDATA: {
      SQTable* d = o._type == OT_TABLE ? o._unVal.pTable->_delegate : o._unVal.pUserData->_delegate;
      for (; d; d = d->_delegate)
        if (d->Get(_ss->_metamethodnames[mm], closure)) return true;
      return false;
    }
    case OT_INSTANCE: closure = o._unVal.pInstance->Class()->_metamethods[mm]; return closure._type != OT_NULL;
    case OT_CLASS: closure = o._unVal.pClass->_metamethods[mm]; return closure._type != OT_NULL;
    default: return false;
  }
}

static void DerefWeak(SQObjectPtr& o) {
  if (o._type == OT_WEAKREF) {
    SQObjectPtr t = o._unVal.pWeakRef->_obj;
    o = t;
  }
}

// `self` and `key` may live on the stack; they are copied before anything
// that can move the stack (a metamethod call).
bool SQVM::Get(const SQObjectPtr& self, const SQObjectPtr& key, SQObjectPtr& dest, bool raw, bool raiseerror) {
  switch (self._type) {
    case OT_TABLE: {
      for (SQTable* t = self._unVal.pTable; t; t = raw ? nullptr : t->_delegate) {
        if (t->Get(key, dest)) {
          DerefWeak(dest);
          return true;
        }
      }
      break;
    }
    case OT_ARRAY:
      if (key._type & SQOBJECT_NUMERIC) {
        if (self._unVal.pArray->Get(tointeger(key), dest)) {
          DerefWeak(dest);
          return true;
        }
        if (raiseerror) RaiseIdxError(key);
        return false;
      }
      break;
    case OT_INSTANCE:
      if (self._unVal.pInstance->Get(key, dest)) {
        DerefWeak(dest);
        return true;
      }
      break;
    case OT_CLASS:
      if (self._unVal.pClass->Get(key, dest)) return true;
      break;
    case OT_STRING:
      if (key._type & SQOBJECT_NUMERIC) {
        SQInteger n = tointeger(key);
        SQString* s = self._unVal.pString;
        // A negative index counts from the end: "hello"[-1] is 'o'.
        if (n < 0) n += s->_len;
        if (n >= 0 && n < s->_len) {
          dest = (SQInteger)(unsigned char)s->_val[n];
          return true;
        }
        if (raiseerror) RaiseIdxError(key);
        return false;
      }
      break;
    case OT_USERDATA:
      for (SQTable* t = self._unVal.pUserData->_delegate; t && !raw; t = t->_delegate)
        if (t->Get(key, dest)) return true;
      break;
    default: break;
  }
  if (!raw) {
    SQObjectPtr mm;
    // Tables reach their default delegate through the delegate chain, before _get.
    if (self._type == OT_TABLE) {
      SQTable* dd = DefaultDelegate(OT_TABLE);
      if (dd && dd->Get(key, dest)) return true;
    }
    if ((self._type == OT_TABLE || self._type == OT_INSTANCE || self._type == OT_USERDATA) &&
        GetDelegateMeta(self, MT_GET, mm)) {
      SQObjectPtr s = self, k = key;
      Push(s);
      Push(k);
      SQObjectPtr saved = _lasterror;
      if (CallMetaMethod(mm, 2, dest)) return true;
      // A _get that throws null means "not found": report the missing index.
      if (_lasterror._type != OT_NULL) return false;
      _lasterror = saved;
      SQTable* dd = DefaultDelegate(s._type);
      if (dd && dd->Get(k, dest)) return true;
      if (raiseerror) RaiseIdxError(k);
      return false;
    }
    SQTable* dd = DefaultDelegate(self._type);
    if (dd && dd->Get(key, dest)) return true;
  }
  if (raiseerror) RaiseIdxError(key);
  return false;
}

bool SQVM::Set(const SQObjectPtr& self_, const SQObjectPtr& key_, const SQObjectPtr& val_, bool raw) {
  SQObjectPtr self = self_, key = key_, val = val_;
  switch (self._type) {
    case OT_TABLE:
      if (self._unVal.pTable->Set(key, val)) return true;
      break;
    case OT_ARRAY:
      if (!(key._type & SQOBJECT_NUMERIC)) {
        RaiseIdxError(key);
        return false;
      }
      if (self._unVal.pArray->Set(tointeger(key), val)) return true;
      RaiseIdxError(key);
      return false;
    case OT_INSTANCE:
      if (self._unVal.pInstance->Set(key, val)) return true;
      break;
    case OT_CLASS: {
      SQObjectPtr idx;
      SQClass* c = self._unVal.pClass;
      if (c->_members->Get(key, idx)) {
        SQInteger m = idx._unVal.nInteger;
        if (m & kMemberField) c->_defaultvalues[(size_t)MemberIndex(m)].val = val;
        else c->_methods[(size_t)MemberIndex(m)].val = val;
        return true;
      }
      break;
    }
    case OT_USERDATA: break;
    default: RaiseError("trying to set '%s'", GetTypeName(self._type)); return false;
  }
  if (!raw) {
    // A table's delegate takes the assignment when it has the slot (or its
    // own fallbacks take it); a failure there is not this table's error.
    if (self._type == OT_TABLE && self._unVal.pTable->_delegate) {
      SQObjectPtr d = MakeObj(OT_TABLE, self._unVal.pTable->_delegate);
      if (Set(d, key, val, false)) return true;
    }
    SQObjectPtr mm;
    if (GetDelegateMeta(self, MT_SET, mm)) {
      Push(self);
      Push(key);
      Push(val);
      SQObjectPtr dummy;
      SQObjectPtr saved = _lasterror;
      if (CallMetaMethod(mm, 3, dummy)) return true;
      if (_lasterror._type != OT_NULL) return false;
      _lasterror = saved;
    }
  }
  RaiseIdxError(key);
  return false;
}

bool SQVM::NewSlotA(const SQObjectPtr& self_, const SQObjectPtr& key_, const SQObjectPtr& val_,
                    const SQObjectPtr& attrs_, bool bstatic, bool raw) {
  SQObjectPtr self = self_, key = key_, val = val_, attrs = attrs_;
  if (key._type == OT_NULL) {
    RaiseError("null cannot be used as index");
    return false;
  }
  switch (self._type) {
    case OT_TABLE: {
      SQTable* t = self._unVal.pTable;
      if (!raw && t->_delegate) {
        SQObjectPtr existing;
        SQObjectPtr mm;
        if (!t->Get(key, existing) && GetDelegateMeta(self, MT_NEWSLOT, mm)) {
          Push(self);
          Push(key);
          Push(val);
          SQObjectPtr dummy;
          return CallMetaMethod(mm, 3, dummy);
        }
      }
      t->NewSlot(key, val);
      return true;
    }
    case OT_CLASS: {
      // Only a member declared in a class body goes through _newmember;
      // `Class.x <- v` adds it directly.
      SQObjectPtr mm = self._unVal.pClass->_metamethods[MT_NEWMEMBER];
      if (!raw && mm._type != OT_NULL) {
        Push(self);
        Push(key);
        Push(val);
        Push(attrs);
        Push(SQObjectPtr(bstatic));
        SQObjectPtr dummy;
        return CallMetaMethod(mm, 5, dummy);
      }
      return AddClassMember(self._unVal.pClass, key, val, attrs, bstatic);
    }
    case OT_INSTANCE: {
      if (self._unVal.pInstance->Set(key, val)) return true;
      SQObjectPtr mm;
      if (!raw && GetDelegateMeta(self, MT_NEWSLOT, mm)) {
        Push(self);
        Push(key);
        Push(val);
        SQObjectPtr dummy;
        return CallMetaMethod(mm, 3, dummy);
      }
      RaiseError("class instances do not support the new slot operator");
      return false;
    }
    default: {
      RaiseError("indexing %s with %s", GetTypeName(self._type), GetTypeName(key._type));
      return false;
    }
  }
}

bool SQVM::AddClassMember(SQClass* c, const SQObjectPtr& key, const SQObjectPtr& val, const SQObjectPtr& attrs,
                          bool bstatic) {
  if (!c->NewSlot(key, val, bstatic)) {
    if (c->_locked) RaiseError("trying to modify a class that has already been instantiated");
    else RaiseIdxError(key);
    return false;
  }
  if (attrs._type != OT_NULL) c->SetAttributes(key, attrs);
  return true;
}

bool SQVM::NewSlot(const SQObjectPtr& self, const SQObjectPtr& key, const SQObjectPtr& val, bool bstatic,
                   bool raw) {
  // A table without a delegate has no _newslot to ask: store straight away.
  if (self._type == OT_TABLE && key._type != OT_NULL && !self._unVal.pTable->_delegate) {
    self._unVal.pTable->NewSlot(key, val);
    return true;
  }
  if (self._type == OT_CLASS && key._type != OT_NULL) {
    SQObjectPtr c = self;
    return AddClassMember(c._unVal.pClass, key, val, SQObjectPtr(), bstatic);
  }
  return NewSlotA(self, key, val, SQObjectPtr(), bstatic, raw);
}

bool SQVM::DeleteSlot(const SQObjectPtr& self_, const SQObjectPtr& key_, SQObjectPtr& res, bool raw) {
  SQObjectPtr self = self_;
  switch (self._type) {
    case OT_TABLE:
    case OT_INSTANCE:
    case OT_USERDATA: {
      // A delegate's _delslot is asked even when the slot exists.
      SQObjectPtr mm;
      if (!raw && GetDelegateMeta(self, MT_DELSLOT, mm)) {
        SQObjectPtr key = key_;
        Push(self);
        Push(key);
        return CallMetaMethod(mm, 2, res);
      }
      if (self._type != OT_TABLE) {
        RaiseError("cannot delete a slot from %s", GetTypeName(self._type));
        return false;
      }
      // One lookup finds the slot, takes its value and frees it.
      if (SQTable::Node* n = self._unVal.pTable->GetNode(key_)) {
        SQObjectPtr val = std::move(n->val);
        self._unVal.pTable->RemoveNode(n);
        res = std::move(val);
        return true;
      }
      RaiseIdxError(key_);
      return false;
    }
    default: RaiseError("attempt to delete a slot from a %s", GetTypeName(self._type)); return false;
  }
}

bool SQVM::Clone(const SQObjectPtr& self, SQObjectPtr& target) {
  SQObjectPtr newobj;
  switch (self._type) {
    case OT_TABLE: newobj = MakeObj(OT_TABLE, self._unVal.pTable->Clone()); break;
    case OT_INSTANCE: newobj = MakeObj(OT_INSTANCE, self._unVal.pInstance->Clone(_ss)); break;
    case OT_ARRAY: {
      SQArray* a = SQArray::Create(_ss, 0);
      newobj = MakeObj(OT_ARRAY, a);
      a->_values = self._unVal.pArray->_values;
      target = newobj;
      return true;
    }
    default: RaiseError("cloning a %s", GetTypeName(self._type)); return false;
  }
  SQObjectPtr mm;
  if (GetDelegateMeta(newobj, MT_CLONED, mm)) {
    Push(newobj);
    Push(self);
    SQObjectPtr dummy;
    if (!CallMetaMethod(mm, 2, dummy)) return false;
  }
  target = newobj;
  return true;
}

// ---- conversions and operators -----------------------------------------------

void FormatFloat(char* buf, size_t size, SQFloat f) { snprintf(buf, size, "%g", (double)f); }

// The usual form of an object names its type and address: "(table : 0x0x55d0...)",
// "(null : 0x(nil))". The address is printed by hand in the GNU C library's form
// of %p, because other C libraries print pointers differently (Windows: sixteen
// upper-case digits) and a script must see the same text everywhere.
static void FormatObjectAddress(char* buf, size_t size, const char* type, const void* address) {
  if (!address) {
    snprintf(buf, size, "(%s : 0x(nil))", type);
    return;
  }
  snprintf(buf, size, "(%s : 0x0x%llx)", type, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
}

bool SQVM::ToString(const SQObjectPtr& o, SQObjectPtr& res) {
  char buf[64];
  switch (o._type) {
    case OT_STRING: res = o; return true;
    case OT_INTEGER: res = MakeString(_ss, buf, (SQInteger)FormatInteger(buf, o._unVal.nInteger)); return true;
    case OT_FLOAT: FormatFloat(buf, sizeof buf, o._unVal.fFloat); break;
    case OT_BOOL: res = MakeString(_ss, o._unVal.nInteger ? "true" : "false"); return true;
    case OT_TABLE:
    case OT_INSTANCE:
    case OT_USERDATA: {
      SQObjectPtr mm;
      if (GetDelegateMeta(o, MT_TOSTRING, mm)) {
        SQObjectPtr self = o;  // o may be res itself
        Push(self);
        if (!CallMetaMethod(mm, 1, res)) return false;
        if (res._type == OT_STRING) return true;
        // Anything but a string from _tostring is ignored for the usual form.
        FormatObjectAddress(buf, sizeof buf, GetTypeName(self._type), self._unVal.pRefCounted);
        res = MakeString(_ss, buf);
        return true;
      }
    }
    // fallthrough
    default:
      FormatObjectAddress(buf, sizeof buf, GetTypeName(o._type), o._unVal.pRefCounted);
      break;
  }
  res = MakeString(_ss, buf);
  return true;
}

bool SQVM::Typeof(const SQObjectPtr& o, SQObjectPtr& res) {
  SQObjectPtr mm;
  if ((o._type == OT_TABLE || o._type == OT_INSTANCE || o._type == OT_USERDATA) &&
      GetDelegateMeta(o, MT_TYPEOF, mm)) {
    Push(o);
    return CallMetaMethod(mm, 1, res);
  }
  res = MakeString(_ss, GetTypeName(o._type));
  return true;
}

bool SQVM::StringCat(const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res) {
  // Strings and numbers, nearly every operand, join without an interned
  // string of their own in between.
  char abuf[64], bbuf[64];
  SQObjectPtr ahold, bhold;
  const char* x;
  const char* y;
  SQInteger xlen, ylen;
  auto text = [this](const SQObjectPtr& o, char* buf, SQObjectPtr& hold, const char*& t, SQInteger& len) {
    switch (o._type) {
      case OT_STRING: t = _stringval(o); len = _string(o)->_len; return true;
      case OT_INTEGER: t = buf; len = (SQInteger)FormatInteger(buf, o._unVal.nInteger); return true;
      case OT_FLOAT: FormatFloat(buf, 64, o._unVal.fFloat); t = buf; len = (SQInteger)strlen(buf); return true;
      default:
        if (!ToString(o, hold)) return false;
        t = _stringval(hold);
        len = _string(hold)->_len;
        return true;
    }
  };
  if (!text(a, abuf, ahold, x, xlen) || !text(b, bbuf, bhold, y, ylen)) return false;
  res = MakeObj(OT_STRING, _ss->_stringtable->Concat(x, xlen, y, ylen));
  return true;
}

// The text of a string or number; false for any other value, whose text may
// come from a metamethod.
static inline bool PlainText(const SQObjectPtr& o, char* buf, const char*& t, SQInteger& len) {
  switch (o._type) {
    case OT_STRING: t = _stringval(o); len = _string(o)->_len; return true;
    case OT_INTEGER: t = buf; len = (SQInteger)FormatInteger(buf, o._unVal.nInteger); return true;
    case OT_FLOAT: FormatFloat(buf, 64, o._unVal.fFloat); t = buf; len = (SQInteger)strlen(buf); return true;
    default: return false;
  }
}

bool SQVM::StringAdd(const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& dest) {
  if (a._type != OT_STRING && b._type != OT_STRING) return false;
  char abuf[64], bbuf[64];
  const char* x;
  const char* y;
  SQInteger xlen, ylen;
  if (!PlainText(a, abuf, x, xlen) || !PlainText(b, bbuf, y, ylen)) return false;
  // `s += t` on a string nothing else holds: no one can see it change, so
  // it grows where it is instead of being copied whole for every piece.
  if (&dest == &a && a._type == OT_STRING) {
    SQString* s = a._unVal.pString;
    if (s->_uiRef == 1 && !s->_weakref && y != s->_val) {
      SQString* r = _ss->_stringtable->Extend(s, y, ylen);
      if (r) {
        dest._unVal.pString = s;  // s may have moved
        if (r != s) dest = MakeObj(OT_STRING, r);
        return true;
      }
    }
  }
  dest = MakeObj(OT_STRING, _ss->_stringtable->Concat(x, xlen, y, ylen));
  return true;
}

bool SQVM::ArithOp(char op, const SQObjectPtr& a_, const SQObjectPtr& b_, SQObjectPtr& res) {
  SQObjectPtr a = a_, b = b_;
  if (a._type == OT_INTEGER && b._type == OT_INTEGER) {
    SQUnsignedInteger x = (SQUnsignedInteger)a._unVal.nInteger, y = (SQUnsignedInteger)b._unVal.nInteger;
    switch (op) {
      case '+': res = (SQInteger)(x + y); return true;
      case '-': res = (SQInteger)(x - y); return true;
      case '*': res = (SQInteger)(x * y); return true;
      case '/':
        if (y == 0) { RaiseError("division by zero"); return false; }
        if (b._unVal.nInteger == -1) res = (SQInteger)(0u - x);
        else res = a._unVal.nInteger / b._unVal.nInteger;
        return true;
      case '%':
        if (y == 0) { RaiseError("modulo by zero"); return false; }
        if (b._unVal.nInteger == -1) res = (SQInteger)0;
        else res = a._unVal.nInteger % b._unVal.nInteger;
        return true;
    }
  }
  if ((a._type & SQOBJECT_NUMERIC) && (b._type & SQOBJECT_NUMERIC)) {
    SQFloat x = tofloat(a), y = tofloat(b);
    switch (op) {
      case '+': res = x + y; return true;
      case '-': res = x - y; return true;
      case '*': res = x * y; return true;
      case '/': res = x / y; return true;
      case '%': res = (SQFloat)fmod(x, y); return true;
    }
  }
  if (op == '+' && (a._type == OT_STRING || b._type == OT_STRING)) return StringCat(a, b, res);
  if (a._type == OT_TABLE || a._type == OT_INSTANCE || a._type == OT_USERDATA) {
    SQMetaMethod mt = op == '+' ? MT_ADD : op == '-' ? MT_SUB : op == '*' ? MT_MUL : op == '/' ? MT_DIV : MT_MODULO;
    SQObjectPtr mm;
    if (GetDelegateMeta(a, mt, mm)) {
      Push(a);
      Push(b);
      return CallMetaMethod(mm, 2, res);
    }
  }
  RaiseError("arith op %c on between '%s' and '%s'", op, GetTypeName(a._type), GetTypeName(b._type));
  return false;
}

bool SQVM::BitwiseOp(uint8_t op, const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res) {
  if (a._type != OT_INTEGER || b._type != OT_INTEGER) {
    RaiseError("bitwise op between '%s' and '%s'", GetTypeName(a._type), GetTypeName(b._type));
    return false;
  }
  SQInteger x = a._unVal.nInteger, y = b._unVal.nInteger;
  switch (op) {
    case OP_BAND: res = (SQInteger)(x & y); break;
    case OP_BOR: res = (SQInteger)(x | y); break;
    case OP_BXOR: res = (SQInteger)(x ^ y); break;
    case OP_SHL: res = (SQInteger)((SQUnsignedInteger)x << (y & 31)); break;
    case OP_SHR: res = (SQInteger)(x >> (y & 31)); break;
    case OP_USHR: res = (SQInteger)((SQUnsignedInteger)x >> (y & 31)); break;
  }
  return true;
}

bool SQVM::Negate(const SQObjectPtr& a, SQObjectPtr& res) {
  switch (a._type) {
    case OT_INTEGER: res = (SQInteger)(0u - (SQUnsignedInteger)a._unVal.nInteger); return true;
    case OT_FLOAT: res = -a._unVal.fFloat; return true;
    case OT_TABLE:
    case OT_INSTANCE:
    case OT_USERDATA: {
      SQObjectPtr mm;
      if (GetDelegateMeta(a, MT_UNM, mm)) {
        Push(a);
        return CallMetaMethod(mm, 1, res);
      }
    }
    // fallthrough
    default: RaiseError("attempt to negate a %s", GetTypeName(a._type)); return false;
  }
}

bool SQVM::IsEqual(const SQObjectPtr& a, const SQObjectPtr& b) {
  if (a._type == b._type) return RawEquals(a, b);
  if ((a._type & SQOBJECT_NUMERIC) && (b._type & SQOBJECT_NUMERIC)) return tofloat(a) == tofloat(b);
  return false;
}

bool SQVM::ObjCmp(const SQObjectPtr& a, const SQObjectPtr& b, SQInteger& res) {
  if ((a._type & SQOBJECT_NUMERIC) && (b._type & SQOBJECT_NUMERIC)) {
    res = NumberOrder(a, b);
    return true;
  }
  if (a._type == b._type) {
    switch (a._type) {
      case OT_STRING: {
        int c = strcmp(_stringval(a), _stringval(b));
        res = c < 0 ? -1 : c == 0 ? 0 : 1;
        return true;
      }
      case OT_TABLE:
      case OT_INSTANCE:
      case OT_USERDATA: {
        SQObjectPtr mm;
        if (GetDelegateMeta(a, MT_CMP, mm)) {
          SQObjectPtr r;
          Push(a);
          Push(b);
          if (!CallMetaMethod(mm, 2, r)) return false;
          if (r._type == OT_INTEGER) {
            res = r._unVal.nInteger;
            return true;
          }
          RaiseError("_cmp must return an integer");
          return false;
        }
      }
      // fallthrough
      default:
        if (RawEquals(a, b)) {
          res = 0;
          return true;
        }
        if (a._type == OT_BOOL || a._type == OT_NULL) {
          res = a._unVal.nInteger < b._unVal.nInteger ? -1 : 1;
          return true;
        }
        res = (uintptr_t)a._unVal.pRefCounted < (uintptr_t)b._unVal.pRefCounted ? -1 : 1;
        return true;
    }
  }
  if (a._type == OT_NULL || b._type == OT_NULL) {
    res = a._type == OT_NULL ? -1 : 1;
    return true;
  }
  RaiseCompareError(a, b);
  return false;
}

bool SQVM::InOp(const SQObjectPtr& key, const SQObjectPtr& obj, bool& res) {
  if (obj._type == OT_TABLE) {
    res = obj._unVal.pTable->GetNode(key) != nullptr;
    return true;
  }
  SQObjectPtr tmp;
  switch (obj._type) {
    case OT_TABLE:
    case OT_INSTANCE:
    case OT_CLASS:
    case OT_ARRAY:
    case OT_STRING:
    case OT_USERDATA:
      res = Get(obj, key, tmp, true, false);
      return true;
    default:
      res = false;
      RaiseError("the index '%s' does not exist", "in");
      return true;
  }
}
