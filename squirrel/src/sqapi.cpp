// The public C interface.
#include <cstdlib>

#include "baselib.h"
#include "sqarray.h"
#include "sqvm.h"

namespace {

// Out-of-range indices read as null instead of touching foreign memory.
SQObjectPtr& StackGet(HSQUIRRELVM v, SQInteger idx) {
  static thread_local SQObjectPtr dummy;
  SQInteger abs = idx >= 0 ? v->_stackbase + idx - 1 : v->_top + idx;
  if (idx == 0 || abs < v->_stackbase || abs >= v->_top) {
    dummy.Null();
    return dummy;
  }
  return v->_stack[(size_t)abs];
}

bool HasItems(HSQUIRRELVM v, SQInteger n) { return v->_top - v->_stackbase >= n; }

SQRESULT ThrowStr(HSQUIRRELVM v, const char* msg) {
  v->_lasterror = MakeString(v->_ss, msg);
  return SQ_ERROR;
}

SQInteger TypeMaskChar(char c) {
  switch (c) {
    case 'o': return _RT_NULL;
    case 'i': return _RT_INTEGER;
    case 'f': return _RT_FLOAT;
    case 'n': return _RT_INTEGER | _RT_FLOAT;
    case 's': return _RT_STRING;
    case 't': return _RT_TABLE;
    case 'a': return _RT_ARRAY;
    case 'u': return _RT_USERDATA;
    case 'c': return _RT_CLOSURE | _RT_NATIVECLOSURE;
    case 'g': return _RT_GENERATOR;
    case 'p': return _RT_USERPOINTER;
    case 'v': return _RT_THREAD;
    case 'x': return _RT_INSTANCE;
    case 'y': return _RT_CLASS;
    case 'b': return _RT_BOOL;
    case 'w': return _RT_WEAKREF;
    case '.': return -1;
  }
  return 0;
}

bool ParseTypeMask(const char* s, std::vector<SQInteger>& out) {
  SQInteger mask = 0;
  for (; *s; s++) {
    char c = *s;
    if (c == ' ') continue;
    if (c == '|') continue;
    SQInteger m = TypeMaskChar(c);
    if (m == 0) return false;
    if (m == -1) {
      out.push_back(-1);
      mask = 0;
      continue;
    }
    mask |= m;
    if (s[1] != '|') {
      out.push_back(mask);
      mask = 0;
    }
  }
  return true;
}

SQTable* BuildDelegate(HSQUIRRELVM v, const SQRegFunction* funcs) {
  sq_newtable(v);
  for (const SQRegFunction* f = funcs; f && f->name; f++) {
    sq_pushstring(v, f->name, -1);
    sq_newclosure(v, f->f, 0);
    sq_setnativeclosurename(v, -1, f->name);
    sq_setparamscheck(v, f->nparamscheck, f->typemask);
    sq_newslot(v, -3, SQFalse);
  }
  return v->Top()._unVal.pTable;
}

}  // namespace

// ---- virtual machine ----------------------------------------------------------

HSQUIRRELVM sq_open(SQInteger initialstacksize) {
  SQSharedState* ss = new SQSharedState();
  ss->Init(nullptr);
  SQVM* v = new SQVM(ss);
  v->_uiRef++;  // owned by the host until sq_close
  v->_isroot = true;
  v->AddToChain(ss);
  ss->_rootvm = v;
  v->Init(nullptr, initialstacksize);
  v->_roottable = MakeObj(OT_TABLE, SQTable::Create(ss, 0));
  struct {
    SQObjectPtr* slot;
    const SQRegFunction* funcs;
  } dels[] = {{&ss->_tablects, sq_table_delegate_funcs},         {&ss->_arrayctx, sq_array_delegate_funcs},
              {&ss->_stringdel, sq_string_delegate_funcs},       {&ss->_numberdel, sq_number_delegate_funcs},
              {&ss->_closuredel, sq_closure_delegate_funcs},     {&ss->_generatordel, sq_generator_delegate_funcs},
              {&ss->_threaddel, sq_thread_delegate_funcs},       {&ss->_classdel, sq_class_delegate_funcs},
              {&ss->_instancedel, sq_instance_delegate_funcs},   {&ss->_weakrefdel, sq_weakref_delegate_funcs}};
  for (auto& d : dels) {
    BuildDelegate(v, d.funcs);
    *d.slot = v->Top();
    v->Pop();
  }
  sq_pushroottable(v);
  sq_base_register(v);
  sq_settop(v, 0);
#ifdef SQ_GC_STRESS
  ss->_stressready = true;
#endif
  return v;
}

HSQUIRRELVM sq_newthread(HSQUIRRELVM friendvm, SQInteger initialstacksize) {
  SQVM* v = new SQVM(friendvm->_ss);
  v->Init(friendvm, initialstacksize);
  v->_foreignptr = friendvm->_foreignptr;
  SQObjectPtr o = MakeObj(OT_THREAD, v);
  v->AddToChain(friendvm->_ss);
  friendvm->Push(o);
  return v;
}

void sq_seterrorhandler(HSQUIRRELVM v) {
  if (!HasItems(v, 1)) return;
  SQObjectPtr& o = v->Top();
  if (o._type == OT_CLOSURE || o._type == OT_NATIVECLOSURE || o._type == OT_NULL) v->_errorhandler = o;
  v->Pop();
}

void sq_close(HSQUIRRELVM v) {
  SQSharedState* ss = v->_ss;
  SQVM* root = ss->_rootvm;
  root->Finalize();
  delete ss;
  delete root;
}

void sq_setforeignptr(HSQUIRRELVM v, SQUserPointer p) { v->_foreignptr = p; }
SQUserPointer sq_getforeignptr(HSQUIRRELVM v) { return v->_foreignptr; }
void sq_setsharedforeignptr(HSQUIRRELVM v, SQUserPointer p) { v->_ss->_foreignptr = p; }
SQUserPointer sq_getsharedforeignptr(HSQUIRRELVM v) { return v->_ss->_foreignptr; }
void sq_setvmreleasehook(HSQUIRRELVM v, SQRELEASEHOOK hook) { v->_releasehook = hook; }
SQRELEASEHOOK sq_getvmreleasehook(HSQUIRRELVM v) { return v->_releasehook; }
void sq_setsharedreleasehook(HSQUIRRELVM v, SQRELEASEHOOK hook) { v->_ss->_releasehook = hook; }
SQRELEASEHOOK sq_getsharedreleasehook(HSQUIRRELVM v) { return v->_ss->_releasehook; }

void sq_setprintfunc(HSQUIRRELVM v, SQPRINTFUNCTION printfunc, SQPRINTFUNCTION errfunc) {
  v->_ss->_printfunc = printfunc;
  v->_ss->_errorfunc = errfunc;
}
SQPRINTFUNCTION sq_getprintfunc(HSQUIRRELVM v) { return v->_ss->_printfunc; }
SQPRINTFUNCTION sq_geterrorfunc(HSQUIRRELVM v) { return v->_ss->_errorfunc; }

SQRESULT sq_suspendvm(HSQUIRRELVM v) {
  if (v->_suspended) return ThrowStr(v, "cannot suspend an already suspended vm");
  if (v->_isroot) return ThrowStr(v, "cannot suspend the main thread");
  if (v->_nnativecalls != 2) return ThrowStr(v, "cannot suspend through native calls/metamethods");
  return kSuspendFlag;
}

SQRESULT sq_wakeupvm(HSQUIRRELVM v, SQBool resumedret, SQBool retval, SQBool raiseerror, SQBool throwerror) {
  if (!v->_suspended) return ThrowStr(v, "cannot resume a vm that is not running any code");
  SQObjectPtr ret;
  SQInteger target = v->_suspended_target;
  if (resumedret) {
    SQObjectPtr val = v->Top();
    v->Pop();
    if (target >= 0) v->_stack[(size_t)(v->_stackbase + target)] = val;
  } else if (target >= 0) {
    v->_stack[(size_t)(v->_stackbase + target)].Null();
  }
  SQObjectPtr self = MakeObj(OT_THREAD, v);
  if (!v->Execute(SQObjectPtr(), 0, v->_top, ret, raiseerror != 0,
                  throwerror ? SQVM::ET_RESUME_THROW_VM : SQVM::ET_RESUME_VM))
    return SQ_ERROR;
  if (retval) v->Push(ret);
  return SQ_OK;
}

SQInteger sq_getvmstate(HSQUIRRELVM v) {
  if (v->_suspended) return SQ_VMSTATE_SUSPENDED;
  return v->_callsstack.empty() ? SQ_VMSTATE_IDLE : SQ_VMSTATE_RUNNING;
}

SQInteger sq_getversion(void) { return SQUIRREL_VERSION_NUMBER; }

// ---- compiler ------------------------------------------------------------------

SQRESULT sq_compile(HSQUIRRELVM v, SQLEXREADFUNC read, SQUserPointer p, const SQChar* sourcename,
                    SQBool raiseerror) {
  SQObjectPtr proto;
  if (!Compile(v, read, p, sourcename, proto, raiseerror != 0, v->_ss->_debuginfo)) return SQ_ERROR;
  SQClosure* c = SQClosure::Create(v->_ss, (SQFunctionProto*)proto._unVal.pRefCounted);
  c->SetRoot(v->_roottable);
  v->Push(MakeObj(OT_CLOSURE, c));
  return SQ_OK;
}

namespace {
struct BufState {
  const SQChar* buf;
  SQInteger size;
  SQInteger pos;
};
SQInteger BufReader(SQUserPointer up) {
  BufState* b = (BufState*)up;
  if (b->pos >= b->size) return 0;
  return (unsigned char)b->buf[b->pos++];
}
}  // namespace

SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar* s, SQInteger size, const SQChar* sourcename,
                          SQBool raiseerror) {
  BufState b{s, size, 0};
  return sq_compile(v, BufReader, &b, sourcename, raiseerror);
}

void sq_enabledebuginfo(HSQUIRRELVM v, SQBool enable) { v->_ss->_debuginfo = enable != 0; }
void sq_notifyallexceptions(HSQUIRRELVM v, SQBool enable) { v->_ss->_notifyallexceptions = enable != 0; }
void sq_setcompilererrorhandler(HSQUIRRELVM v, SQCOMPILERERROR f) { v->_ss->_compilererrorhandler = f; }

// ---- stack ---------------------------------------------------------------------

void sq_push(HSQUIRRELVM v, SQInteger idx) { v->Push(SQObjectPtr(StackGet(v, idx))); }

void sq_pop(HSQUIRRELVM v, SQInteger n) {
  SQInteger avail = v->_top - v->_stackbase;
  if (n > avail) n = avail;
  if (n > 0) v->Pop(n);
}

void sq_poptop(HSQUIRRELVM v) { sq_pop(v, 1); }

void sq_remove(HSQUIRRELVM v, SQInteger idx) {
  SQInteger abs = idx >= 0 ? v->_stackbase + idx - 1 : v->_top + idx;
  if (idx == 0 || abs < v->_stackbase || abs >= v->_top) return;
  for (SQInteger i = abs; i < v->_top - 1; i++) v->_stack[(size_t)i] = std::move(v->_stack[(size_t)(i + 1)]);
  v->Pop();
}

SQInteger sq_gettop(HSQUIRRELVM v) { return v->_top - v->_stackbase; }

void sq_settop(HSQUIRRELVM v, SQInteger newtop) {
  if (newtop < 0) newtop = 0;
  SQInteger top = sq_gettop(v);
  if (top > newtop) sq_pop(v, top - newtop);
  else
    while (top++ < newtop) v->PushNull();
}

SQRESULT sq_reservestack(HSQUIRRELVM v, SQInteger nsize) {
  if (v->_top + nsize > (SQInteger)v->_stack.size()) {
    if (v->_nmetamethodscall) return ThrowStr(v, "cannot resize stack while in a metamethod");
    if (!v->GrowStack(v->_top + nsize)) return ThrowStr(v, "stack overflow");
  }
  return SQ_OK;
}

SQInteger sq_cmp(HSQUIRRELVM v) {
  SQInteger res = 0;
  if (!HasItems(v, 2)) return 0;
  v->ObjCmp(SQObjectPtr(v->GetUp(-2)), SQObjectPtr(v->GetUp(-1)), res);
  return res;
}

void sq_move(HSQUIRRELVM dest, HSQUIRRELVM src, SQInteger idx) { dest->Push(SQObjectPtr(StackGet(src, idx))); }

// ---- creating and reading values -------------------------------------------------

SQUserPointer sq_newuserdata(HSQUIRRELVM v, SQUnsignedInteger size) {
  SQUserData* u = SQUserData::Create(v->_ss, (SQInteger)size);
  v->Push(MakeObj(OT_USERDATA, u));
  return u->_data;
}

void sq_newtable(HSQUIRRELVM v) { v->Push(MakeObj(OT_TABLE, SQTable::Create(v->_ss, 0))); }
void sq_newtableex(HSQUIRRELVM v, SQInteger cap) { v->Push(MakeObj(OT_TABLE, SQTable::Create(v->_ss, cap))); }

void sq_newarray(HSQUIRRELVM v, SQInteger size) {
  if (size < 0) size = 0;
  // Too large a size throws std::bad_alloc, which a running script sees as
  // the error "not enough memory".
  v->Push(MakeObj(OT_ARRAY, SQArray::Create(v->_ss, size)));
}

void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQUnsignedInteger nfreevars) {
  SQInteger n = (SQInteger)nfreevars;
  if (n > sq_gettop(v)) n = sq_gettop(v);
  SQNativeClosure* c = SQNativeClosure::Create(v->_ss, func, n);
  SQObjectPtr co = MakeObj(OT_NATIVECLOSURE, c);
  for (SQInteger i = 0; i < n; i++) c->_outervalues[(size_t)i] = v->GetUp(-n + i);
  v->Pop(n);
  v->Push(co);
}

SQRESULT sq_setparamscheck(HSQUIRRELVM v, SQInteger nparamscheck, const SQChar* typemask) {
  SQObjectPtr& o = StackGet(v, -1);
  if (o._type != OT_NATIVECLOSURE) return ThrowStr(v, "native closure expected");
  SQNativeClosure* nc = o._unVal.pNativeClosure;
  nc->_nparamscheck = nparamscheck;
  nc->_typecheck.clear();
  if (typemask) {
    if (!ParseTypeMask(typemask, nc->_typecheck)) return ThrowStr(v, "invalid typemask");
    if (nparamscheck == -99999) nc->_nparamscheck = (SQInteger)nc->_typecheck.size();
  } else if (nparamscheck == -99999) {
    nc->_nparamscheck = 0;
  }
  return SQ_OK;
}

SQRESULT sq_bindenv(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (!HasItems(v, 1)) return ThrowStr(v, "invalid stack");
  SQObjectPtr env = v->Top();
  if (env._type != OT_TABLE && env._type != OT_CLASS && env._type != OT_INSTANCE)
    return ThrowStr(v, "invalid environment");
  SQObjectPtr w = MakeObj(OT_WEAKREF, env._unVal.pRefCounted->GetWeakRef(env._type));
  SQObjectPtr ret;
  if (o._type == OT_CLOSURE) {
    SQClosure* c = o._unVal.pClosure->Clone();
    ret = MakeObj(OT_CLOSURE, c);
    c->_env = w;
    if (c->_class._type == OT_CLASS && env._type == OT_CLASS) {
    }
  } else if (o._type == OT_NATIVECLOSURE) {
    SQNativeClosure* c = o._unVal.pNativeClosure->Clone();
    ret = MakeObj(OT_NATIVECLOSURE, c);
    c->_env = w;
  } else {
    return ThrowStr(v, "the target is not a closure");
  }
  v->Pop();
  v->Push(ret);
  return SQ_OK;
}

SQRESULT sq_setclosureroot(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  SQObjectPtr root = StackGet(v, -1);
  if (o._type != OT_CLOSURE || root._type != OT_TABLE) return ThrowStr(v, "invalid type");
  o._unVal.pClosure->_root = MakeObj(OT_WEAKREF, root._unVal.pRefCounted->GetWeakRef(OT_TABLE));
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_getclosureroot(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type != OT_CLOSURE) return ThrowStr(v, "invalid type");
  v->Push(o._unVal.pClosure->Root(v->_roottable));
  return SQ_OK;
}

void sq_pushstring(HSQUIRRELVM v, const SQChar* s, SQInteger len) {
  if (!s) v->PushNull();
  else v->Push(MakeString(v->_ss, s, len));
}
void sq_pushfloat(HSQUIRRELVM v, SQFloat f) { v->Push(SQObjectPtr(f)); }
void sq_pushinteger(HSQUIRRELVM v, SQInteger n) { v->Push(SQObjectPtr(n)); }
void sq_pushbool(HSQUIRRELVM v, SQBool b) { v->Push(SQObjectPtr(b != 0)); }
void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p) { v->Push(SQObjectPtr::UserPointer(p)); }
void sq_pushnull(HSQUIRRELVM v) { v->PushNull(); }
void sq_pushthread(HSQUIRRELVM v, HSQUIRRELVM thread) { v->Push(MakeObj(OT_THREAD, thread)); }

SQObjectType sq_gettype(HSQUIRRELVM v, SQInteger idx) { return StackGet(v, idx)._type; }

SQRESULT sq_typeof(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr res;
  if (!v->Typeof(SQObjectPtr(StackGet(v, idx)), res)) return SQ_ERROR;
  v->Push(res);
  return SQ_OK;
}

SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  switch (o._type) {
    case OT_STRING: return o._unVal.pString->_len;
    case OT_TABLE: return o._unVal.pTable->CountUsed();
    case OT_ARRAY: return o._unVal.pArray->Size();
    case OT_USERDATA: return o._unVal.pUserData->_size;
    case OT_INSTANCE: return o._unVal.pInstance->Class()->_udsize;
    case OT_CLASS: return o._unVal.pClass->_udsize;
    default: return ThrowStr(v, "type not supported");
  }
}

SQHash sq_gethash(HSQUIRRELVM v, SQInteger idx) { return HashKey(StackGet(v, idx)); }

SQRESULT sq_getbase(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  v->Push(SQObjectPtr(o._unVal.pClass->_base));
  return SQ_OK;
}

SQBool sq_instanceof(HSQUIRRELVM v) {
  if (!HasItems(v, 2)) return SQFalse;
  SQObjectPtr& inst = v->GetUp(-2);
  SQObjectPtr& cl = v->GetUp(-1);
  if (inst._type != OT_INSTANCE || cl._type != OT_CLASS) return SQFalse;
  return inst._unVal.pInstance->InstanceOf(cl._unVal.pClass) ? SQTrue : SQFalse;
}

SQRESULT sq_tostring(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr res;
  if (!v->ToString(SQObjectPtr(StackGet(v, idx)), res)) return SQ_ERROR;
  v->Push(res);
  return SQ_OK;
}

void sq_tobool(HSQUIRRELVM v, SQInteger idx, SQBool* b) { *b = IsFalse(StackGet(v, idx)) ? SQFalse : SQTrue; }

SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar** c) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_STRING) return SQ_ERROR;
  *c = _stringval(o);
  return SQ_OK;
}

SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger* i) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_INTEGER || o._type == OT_BOOL) *i = o._unVal.nInteger;
  else if (o._type == OT_FLOAT) *i = float_to_integer(o._unVal.fFloat);
  else return SQ_ERROR;
  return SQ_OK;
}

SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat* f) {
  SQObjectPtr& o = StackGet(v, idx);
  if (!(o._type & SQOBJECT_NUMERIC)) return SQ_ERROR;
  *f = tofloat(o);
  return SQ_OK;
}

SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool* b) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_BOOL) return SQ_ERROR;
  *b = o._unVal.nInteger ? SQTrue : SQFalse;
  return SQ_OK;
}

SQRESULT sq_getthread(HSQUIRRELVM v, SQInteger idx, HSQUIRRELVM* thread) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_THREAD) return SQ_ERROR;
  *thread = o._unVal.pThread;
  return SQ_OK;
}

SQRESULT sq_getuserpointer(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_USERPOINTER) return SQ_ERROR;
  *p = o._unVal.pUserPointer;
  return SQ_OK;
}

SQRESULT sq_getuserdata(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p, SQUserPointer* typetag) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_USERDATA) return SQ_ERROR;
  if (p) *p = o._unVal.pUserData->_data;
  if (typetag) *typetag = o._unVal.pUserData->_typetag;
  return SQ_OK;
}

SQRESULT sq_settypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer typetag) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_USERDATA) o._unVal.pUserData->_typetag = typetag;
  else if (o._type == OT_CLASS) o._unVal.pClass->_typetag = typetag;
  else return ThrowStr(v, "invalid object type");
  return SQ_OK;
}

SQRESULT sq_getobjtypetag(const HSQOBJECT* o, SQUserPointer* typetag) {
  switch (o->_type) {
    case OT_INSTANCE: *typetag = o->_unVal.pInstance->Class()->_typetag; return SQ_OK;
    case OT_USERDATA: *typetag = o->_unVal.pUserData->_typetag; return SQ_OK;
    case OT_CLASS: *typetag = o->_unVal.pClass->_typetag; return SQ_OK;
    default: return SQ_ERROR;
  }
}

SQRESULT sq_gettypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer* typetag) {
  SQObjectPtr& o = StackGet(v, idx);
  if (SQ_FAILED(sq_getobjtypetag(&o, typetag))) return ThrowStr(v, "invalid object type");
  return SQ_OK;
}

void sq_setreleasehook(HSQUIRRELVM v, SQInteger idx, SQRELEASEHOOK hook) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_USERDATA) o._unVal.pUserData->_hook = hook;
  else if (o._type == OT_INSTANCE) o._unVal.pInstance->_hook = hook;
  else if (o._type == OT_CLASS) o._unVal.pClass->_hook = hook;
}

SQRELEASEHOOK sq_getreleasehook(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_USERDATA) return o._unVal.pUserData->_hook;
  if (o._type == OT_INSTANCE) return o._unVal.pInstance->_hook;
  if (o._type == OT_CLASS) return o._unVal.pClass->_hook;
  return nullptr;
}

SQChar* sq_getscratchpad(HSQUIRRELVM v, SQInteger minsize) {
  std::vector<char>& sp = v->_ss->_scratchpad;
  if (minsize < 0) minsize = 0;
  if ((SQInteger)sp.size() < minsize + 1) sp.resize((size_t)minsize + 1);
  return sp.data();
}

namespace {
SQCallInfo* FrameAt(HSQUIRRELVM v, SQInteger level, SQInteger* base) {
  SQInteger n = (SQInteger)v->_callsstack.size();
  if (level < 0 || level >= n) return nullptr;
  SQInteger k = n - 1 - level;
  if (base) *base = k == n - 1 ? v->_stackbase : v->_callsstack[(size_t)(k + 1)].prevstkbase;
  return &v->_callsstack[(size_t)k];
}
}  // namespace

SQRESULT sq_getfunctioninfo(HSQUIRRELVM v, SQInteger level, SQFunctionInfo* fi) {
  SQCallInfo* c = FrameAt(v, level, nullptr);
  if (!c) return ThrowStr(v, "the level doesn't exist");
  if (c->closure._type != OT_CLOSURE) return ThrowStr(v, "the object is not a closure");
  SQFunctionProto* fp = c->closure._unVal.pClosure->Proto();
  fi->funcid = fp;
  fi->name = fp->_name._type == OT_STRING ? _stringval(fp->_name) : "unknown";
  fi->source = fp->_sourcename._type == OT_STRING ? _stringval(fp->_sourcename) : "unknown";
  fi->line = fp->_line;
  return SQ_OK;
}

SQRESULT sq_getclosureinfo(HSQUIRRELVM v, SQInteger idx, SQUnsignedInteger* nparams,
                           SQUnsignedInteger* nfreevars) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_CLOSURE) {
    SQClosure* c = o._unVal.pClosure;
    *nparams = (SQUnsignedInteger)c->Proto()->_nparams;
    *nfreevars = (SQUnsignedInteger)c->_outervalues.size();
    return SQ_OK;
  }
  if (o._type == OT_NATIVECLOSURE) {
    SQNativeClosure* c = o._unVal.pNativeClosure;
    *nparams = (SQUnsignedInteger)c->_nparamscheck;
    *nfreevars = (SQUnsignedInteger)c->_outervalues.size();
    return SQ_OK;
  }
  return ThrowStr(v, "the object is not a closure");
}

SQRESULT sq_getclosurename(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type == OT_CLOSURE) v->Push(SQObjectPtr(o._unVal.pClosure->Proto()->_name));
  else if (o._type == OT_NATIVECLOSURE) v->Push(SQObjectPtr(o._unVal.pNativeClosure->_name));
  else return ThrowStr(v, "the target is not a closure");
  return SQ_OK;
}

SQRESULT sq_setnativeclosurename(HSQUIRRELVM v, SQInteger idx, const SQChar* name) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_NATIVECLOSURE) return ThrowStr(v, "the object is not a nativeclosure");
  o._unVal.pNativeClosure->_name = MakeString(v->_ss, name);
  return SQ_OK;
}

SQRESULT sq_setinstanceup(HSQUIRRELVM v, SQInteger idx, SQUserPointer p) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_INSTANCE) return ThrowStr(v, "the object is not a class instance");
  o._unVal.pInstance->_userpointer = p;
  return SQ_OK;
}

SQRESULT sq_getinstanceup(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p, SQUserPointer typetag) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_INSTANCE) return ThrowStr(v, "the object is not a class instance");
  SQInstance* inst = o._unVal.pInstance;
  if (typetag) {
    bool found = false;
    for (SQClass* c = inst->Class(); c; c = c->Base())
      if (c->_typetag == typetag) found = true;
    if (!found) return ThrowStr(v, "invalid type tag");
  }
  *p = inst->_userpointer;
  return SQ_OK;
}

SQRESULT sq_setclassudsize(HSQUIRRELVM v, SQInteger idx, SQInteger udsize) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  if (o._unVal.pClass->_locked) return ThrowStr(v, "the class is locked");
  o._unVal.pClass->_udsize = udsize;
  return SQ_OK;
}

SQRESULT sq_newclass(HSQUIRRELVM v, SQBool hasbase) {
  SQClass* base = nullptr;
  if (hasbase) {
    SQObjectPtr& b = StackGet(v, -1);
    if (b._type != OT_CLASS) return ThrowStr(v, "invalid base type");
    base = b._unVal.pClass;
  }
  SQObjectPtr keep;
  if (base) keep = MakeObj(OT_CLASS, base);
  SQObjectPtr c = MakeObj(OT_CLASS, SQClass::Create(v->_ss, base));
  if (hasbase) v->Pop();
  v->Push(c);
  return SQ_OK;
}

SQRESULT sq_createinstance(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  v->Push(MakeObj(OT_INSTANCE, o._unVal.pClass->CreateInstance()));
  return SQ_OK;
}

SQRESULT sq_setattributes(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr key = v->GetUp(-2), val = v->GetUp(-1), old;
  SQClass* c = o._unVal.pClass;
  if (key._type == OT_NULL) {
    old = c->_attributes;
    c->_attributes = val;
  } else if (c->GetAttributes(key, old)) {
    c->SetAttributes(key, val);
  } else {
    return ThrowStr(v, "wrong index");
  }
  v->Pop(2);
  v->Push(old);
  return SQ_OK;
}

SQRESULT sq_getattributes(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  if (!HasItems(v, 1)) return ThrowStr(v, "invalid stack");
  SQObjectPtr key = v->Top(), attrs;
  SQClass* c = o._unVal.pClass;
  if (key._type == OT_NULL) attrs = c->_attributes;
  else if (!c->GetAttributes(key, attrs)) return ThrowStr(v, "wrong index");
  v->Pop();
  v->Push(attrs);
  return SQ_OK;
}

SQRESULT sq_getclass(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_INSTANCE) return ThrowStr(v, "the object is not a class instance");
  v->Push(SQObjectPtr(o._unVal.pInstance->_class));
  return SQ_OK;
}

void sq_weakref(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (ISREFCOUNTED(o._type) && o._type != OT_WEAKREF) v->Push(MakeObj(OT_WEAKREF, o._unVal.pRefCounted->GetWeakRef(o._type)));
  else v->Push(o);
}

SQRESULT sq_getdefaultdelegate(HSQUIRRELVM v, SQObjectType t) {
  SQTable* d = v->DefaultDelegate(t);
  if (!d) return ThrowStr(v, "the type doesn't have a default delegate");
  v->Push(MakeObj(OT_TABLE, d));
  return SQ_OK;
}

SQRESULT sq_getmemberhandle(HSQUIRRELVM v, SQInteger idx, HSQMEMBERHANDLE* handle) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type != OT_CLASS) return ThrowStr(v, "the object is not a class");
  SQObjectPtr key = v->Top(), mi;
  v->Pop();
  if (!o._unVal.pClass->_members->Get(key, mi)) return ThrowStr(v, "wrong index");
  handle->_static = (mi._unVal.nInteger & kMemberField) ? SQFalse : SQTrue;
  handle->_index = MemberIndex(mi._unVal.nInteger);
  return SQ_OK;
}

namespace {
SQObjectPtr* HandleSlot(HSQUIRRELVM v, SQObjectPtr& o, const HSQMEMBERHANDLE* h) {
  SQClass* c;
  if (o._type == OT_INSTANCE) {
    SQInstance* inst = o._unVal.pInstance;
    c = inst->Class();
    if (!h->_static) {
      if (h->_index < 0 || h->_index >= (SQInteger)inst->_values.size()) return nullptr;
      return &inst->_values[(size_t)h->_index];
    }
  } else if (o._type == OT_CLASS) {
    c = o._unVal.pClass;
    if (!h->_static) {
      if (h->_index < 0 || h->_index >= (SQInteger)c->_defaultvalues.size()) return nullptr;
      return &c->_defaultvalues[(size_t)h->_index].val;
    }
  } else {
    (void)v;
    return nullptr;
  }
  if (h->_index < 0 || h->_index >= (SQInteger)c->_methods.size()) return nullptr;
  return &c->_methods[(size_t)h->_index].val;
}
}  // namespace

SQRESULT sq_getbyhandle(HSQUIRRELVM v, SQInteger idx, const HSQMEMBERHANDLE* handle) {
  SQObjectPtr o = StackGet(v, idx);
  SQObjectPtr* slot = HandleSlot(v, o, handle);
  if (!slot) return ThrowStr(v, "wrong member handle");
  v->Push(SQObjectPtr(*slot));
  return SQ_OK;
}

SQRESULT sq_setbyhandle(HSQUIRRELVM v, SQInteger idx, const HSQMEMBERHANDLE* handle) {
  SQObjectPtr o = StackGet(v, idx);
  SQObjectPtr* slot = HandleSlot(v, o, handle);
  if (!slot || !HasItems(v, 1)) return ThrowStr(v, "wrong member handle");
  *slot = v->Top();
  v->Pop();
  return SQ_OK;
}

// ---- tables, arrays, slots -------------------------------------------------------

void sq_pushroottable(HSQUIRRELVM v) { v->Push(v->_roottable); }
void sq_pushregistrytable(HSQUIRRELVM v) { v->Push(v->_ss->_registry); }
void sq_pushconsttable(HSQUIRRELVM v) { v->Push(v->_ss->_consts); }

SQRESULT sq_setroottable(HSQUIRRELVM v) {
  SQObjectPtr o = StackGet(v, -1);
  if (o._type != OT_TABLE && o._type != OT_NULL) return ThrowStr(v, "invalid type");
  v->_roottable = o;
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_setconsttable(HSQUIRRELVM v) {
  SQObjectPtr o = StackGet(v, -1);
  if (o._type != OT_TABLE) return ThrowStr(v, "invalid type, expected table");
  v->_ss->_consts = o;
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) {
  if (!HasItems(v, 3)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  if (self._type != OT_TABLE && self._type != OT_CLASS) return ThrowStr(v, "invalid type");
  SQObjectPtr key = v->GetUp(-2), val = v->GetUp(-1);
  if (key._type == OT_NULL) return ThrowStr(v, "null key");
  bool ok = v->NewSlot(self, key, val, bstatic != 0);
  v->Pop(2);
  return ok ? SQ_OK : SQ_ERROR;
}

SQRESULT sq_deleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  if (self._type != OT_TABLE && self._type != OT_INSTANCE && self._type != OT_USERDATA)
    return ThrowStr(v, "delete slot requires a table");
  SQObjectPtr key = v->Top(), res;
  if (!v->DeleteSlot(self, key, res)) {
    v->Pop();
    return SQ_ERROR;
  }
  v->Pop();
  if (pushval) v->Push(res);
  return SQ_OK;
}

SQRESULT sq_set(HSQUIRRELVM v, SQInteger idx) {
  if (!HasItems(v, 3)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  SQObjectPtr key = v->GetUp(-2), val = v->GetUp(-1);
  bool ok = v->Set(self, key, val);
  v->Pop(2);
  return ok ? SQ_OK : SQ_ERROR;
}

SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx) {
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  SQObjectPtr key = v->Top(), res;
  SQObjectPtr saved = v->_lasterror;
  if (v->Get(self, key, res, false, false)) {
    v->Top() = res;
    return SQ_OK;
  }
  v->Pop();
  if (v->_lasterror._type != OT_NULL && !RawEquals(v->_lasterror, saved)) return SQ_ERROR;
  return ThrowStr(v, "the index doesn't exist");
}

SQRESULT sq_rawget(HSQUIRRELVM v, SQInteger idx) {
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  SQObjectPtr key = v->Top(), res;
  bool ok = false;
  switch (self._type) {
    case OT_TABLE: ok = self._unVal.pTable->Get(key, res); break;
    case OT_CLASS: ok = self._unVal.pClass->Get(key, res); break;
    case OT_INSTANCE: ok = self._unVal.pInstance->Get(key, res); break;
    case OT_ARRAY:
      if (key._type & SQOBJECT_NUMERIC) ok = self._unVal.pArray->Get(tointeger(key), res);
      break;
    default: v->Pop(); return ThrowStr(v, "rawget works only on array/table/instance and class");
  }
  if (ok) {
    v->Top() = res;
    return SQ_OK;
  }
  v->Pop();
  return ThrowStr(v, "the index doesn't exist");
}

SQRESULT sq_rawset(HSQUIRRELVM v, SQInteger idx) {
  if (!HasItems(v, 3)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  SQObjectPtr key = v->GetUp(-2), val = v->GetUp(-1);
  v->Pop(2);
  if (key._type == OT_NULL) return ThrowStr(v, "null key");
  switch (self._type) {
    case OT_TABLE: self._unVal.pTable->NewSlot(key, val); return SQ_OK;
    case OT_CLASS: return v->NewSlot(self, key, val, false, true) ? SQ_OK : SQ_ERROR;
    case OT_INSTANCE:
      if (self._unVal.pInstance->Set(key, val)) return SQ_OK;
      break;
    case OT_ARRAY:
      if (v->Set(self, key, val, true)) return SQ_OK;
      return SQ_ERROR;
    default: return ThrowStr(v, "rawset works only on array/table/class and instance");
  }
  v->RaiseIdxError(key);
  return SQ_ERROR;
}

SQRESULT sq_rawdeleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  if (self._type != OT_TABLE) return ThrowStr(v, "delete slot requires a table");
  SQObjectPtr key = v->Top(), res;
  v->Pop();
  self._unVal.pTable->Get(key, res);
  self._unVal.pTable->Remove(key);
  if (pushval) v->Push(res);
  return SQ_OK;
}

static SQRESULT NewMember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic, bool raw) {
  if (!HasItems(v, 4)) return ThrowStr(v, "invalid stack");
  SQObjectPtr self = StackGet(v, idx);
  if (self._type != OT_CLASS) return ThrowStr(v, "new member only works with classes");
  SQObjectPtr key = v->GetUp(-3), val = v->GetUp(-2), attrs = v->GetUp(-1);
  bool ok = v->NewSlotA(self, key, val, attrs, bstatic != 0, raw);
  v->Pop(3);
  return ok ? SQ_OK : SQ_ERROR;
}

SQRESULT sq_newmember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) { return NewMember(v, idx, bstatic, false); }
SQRESULT sq_rawnewmember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) { return NewMember(v, idx, bstatic, true); }

SQRESULT sq_arrayappend(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY || !HasItems(v, 2)) return ThrowStr(v, "invalid type, expected array");
  a._unVal.pArray->_values.push_back(v->Top());
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_arraypop(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY) return ThrowStr(v, "invalid type, expected array");
  auto& vals = a._unVal.pArray->_values;
  if (vals.empty()) return ThrowStr(v, "empty array");
  SQObjectPtr last = vals.back();
  vals.pop_back();
  if (pushval) v->Push(last);
  return SQ_OK;
}

SQRESULT sq_arrayresize(HSQUIRRELVM v, SQInteger idx, SQInteger newsize) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY) return ThrowStr(v, "invalid type, expected array");
  if (newsize < 0) return ThrowStr(v, "negative size");
  if (newsize > SQArray::kMaxSize) return ThrowStr(v, "not enough memory");
  try {
    a._unVal.pArray->_values.resize((size_t)newsize);
  } catch (const std::exception&) {
    return ThrowStr(v, "not enough memory");
  }
  return SQ_OK;
}

SQRESULT sq_arrayreverse(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY) return ThrowStr(v, "invalid type, expected array");
  auto& vals = a._unVal.pArray->_values;
  for (size_t i = 0, j = vals.size(); i + 1 < j; i++, j--) std::swap(vals[i], vals[j - 1]);
  return SQ_OK;
}

SQRESULT sq_arrayremove(HSQUIRRELVM v, SQInteger idx, SQInteger itemidx) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY) return ThrowStr(v, "invalid type, expected array");
  auto& vals = a._unVal.pArray->_values;
  if (itemidx < 0 || itemidx >= (SQInteger)vals.size()) return ThrowStr(v, "index out of range");
  vals.erase(vals.begin() + itemidx);
  return SQ_OK;
}

SQRESULT sq_arrayinsert(HSQUIRRELVM v, SQInteger idx, SQInteger destpos) {
  SQObjectPtr a = StackGet(v, idx);
  if (a._type != OT_ARRAY || !HasItems(v, 2)) return ThrowStr(v, "invalid type, expected array");
  auto& vals = a._unVal.pArray->_values;
  if (destpos < 0 || destpos > (SQInteger)vals.size()) return ThrowStr(v, "index out of range");
  vals.insert(vals.begin() + destpos, v->Top());
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_setdelegate(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr self = StackGet(v, idx);
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr mt = v->Top();
  if (mt._type != OT_TABLE && mt._type != OT_NULL) return ThrowStr(v, "invalid type");
  SQTable* d = mt._type == OT_TABLE ? mt._unVal.pTable : nullptr;
  if (self._type == OT_TABLE) {
    if (!self._unVal.pTable->SetDelegate(d)) return ThrowStr(v, "delagate cycle");
  } else if (self._type == OT_USERDATA) {
    self._unVal.pUserData->SetDelegate(d);
  } else {
    return ThrowStr(v, "only tables and userdata can have delegates");
  }
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_getdelegate(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr self = StackGet(v, idx);
  SQTable* d;
  if (self._type == OT_TABLE) d = self._unVal.pTable->_delegate;
  else if (self._type == OT_USERDATA) d = self._unVal.pUserData->_delegate;
  else return ThrowStr(v, "wrong type");
  if (d) v->Push(MakeObj(OT_TABLE, d));
  else v->PushNull();
  return SQ_OK;
}

SQRESULT sq_clone(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx), res;
  if (!v->Clone(o, res)) return SQ_ERROR;
  v->Push(res);
  return SQ_OK;
}

SQRESULT sq_setfreevariable(HSQUIRRELVM v, SQInteger idx, SQUnsignedInteger nval) {
  SQObjectPtr o = StackGet(v, idx);
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr val = v->Top();
  if (o._type == OT_CLOSURE) {
    SQClosure* c = o._unVal.pClosure;
    if (nval >= c->_outervalues.size()) return ThrowStr(v, "invalid free var index");
    c->_outervalues[nval]._unVal.pOuter->Ref() = val;
  } else if (o._type == OT_NATIVECLOSURE) {
    SQNativeClosure* c = o._unVal.pNativeClosure;
    if (nval >= c->_outervalues.size()) return ThrowStr(v, "invalid free var index");
    c->_outervalues[nval] = val;
  } else {
    return ThrowStr(v, "invalid type");
  }
  v->Pop();
  return SQ_OK;
}

SQRESULT sq_next(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (!HasItems(v, 2)) return ThrowStr(v, "invalid stack");
  SQObjectPtr iter = v->Top(), key, val;
  bool exhausted;
  if (o._type == OT_GENERATOR) return ThrowStr(v, "cannot iterate a generator");
  if (!v->FOREACH(o, iter, key, val, exhausted)) return SQ_ERROR;
  if (exhausted) return SQ_ERROR;
  v->Top() = iter;
  v->Push(key);
  v->Push(val);
  return SQ_OK;
}

SQRESULT sq_getweakrefval(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_WEAKREF) return ThrowStr(v, "the object must be a weakref");
  v->Push(SQObjectPtr(o._unVal.pWeakRef->_obj));
  return SQ_OK;
}

SQRESULT sq_clear(HSQUIRRELVM v, SQInteger idx) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type == OT_TABLE) o._unVal.pTable->Clear();
  else if (o._type == OT_ARRAY) o._unVal.pArray->_values.clear();
  else return ThrowStr(v, "clear only works on table and array");
  return SQ_OK;
}

// ---- calls and errors ------------------------------------------------------------

SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool raiseerror) {
  if (params < 0 || !HasItems(v, params + 1)) return ThrowStr(v, "invalid stack");
  SQObjectPtr closure = v->GetUp(-(params + 1)), res;
  if (v->Call(closure, params, v->_top - params, res, raiseerror != 0)) {
    if (!v->_suspended) v->Pop(params);
    if (retval) v->Push(res);
    return SQ_OK;
  }
  v->Pop(params);
  return SQ_ERROR;
}

SQRESULT sq_resume(HSQUIRRELVM v, SQBool retval, SQBool raiseerror) {
  (void)raiseerror;
  SQObjectPtr g = StackGet(v, -1), res;
  if (g._type != OT_GENERATOR) return ThrowStr(v, "only generators can be resumed");
  if (!v->ResumeGenerator(g._unVal.pGenerator, res)) return SQ_ERROR;
  if (retval) v->Push(res);
  return SQ_OK;
}

const SQChar* sq_getlocal(HSQUIRRELVM v, SQUnsignedInteger level, SQUnsignedInteger idx) {
  SQInteger base;
  SQCallInfo* c = FrameAt(v, (SQInteger)level, &base);
  if (!c || c->closure._type != OT_CLOSURE || !c->ip) return nullptr;
  SQClosure* cl = c->closure._unVal.pClosure;
  SQFunctionProto* fp = cl->Proto();
  // A closure's captured variables come first, then its live locals, the
  // most recently declared first.
  if (idx < cl->_outervalues.size()) {
    v->Push(SQObjectPtr(cl->_outervalues[idx]._unVal.pOuter->Ref()));
    return _stringval(fp->_outervalues[idx].name);
  }
  idx -= cl->_outervalues.size();
  SQInteger pc = c->ip - fp->_instructions.data() - 1;
  if (pc < 0) pc = 0;
  SQUnsignedInteger n = 0;
  for (SQInteger k = (SQInteger)fp->_localvarinfos.size() - 1; k >= 0; k--) {
    const SQLocalVarInfo& lv = fp->_localvarinfos[(size_t)k];
    if (lv.start_op <= pc && pc < lv.end_op && _string(lv.name)->_len > 0) {
      if (n == idx) {
        v->Push(SQObjectPtr(v->_stack[(size_t)(base + lv.pos)]));
        return _stringval(lv.name);
      }
      n++;
    }
  }
  return nullptr;
}

SQRESULT sq_getcallee(HSQUIRRELVM v) {
  if (v->_callsstack.empty()) return ThrowStr(v, "no closure in the calls stack");
  v->Push(SQObjectPtr(v->_callsstack.back().closure));
  return SQ_OK;
}

const SQChar* sq_getfreevariable(HSQUIRRELVM v, SQInteger idx, SQUnsignedInteger nval) {
  SQObjectPtr o = StackGet(v, idx);
  if (o._type == OT_CLOSURE) {
    SQClosure* c = o._unVal.pClosure;
    SQFunctionProto* fp = c->Proto();
    if (nval >= c->_outervalues.size()) return nullptr;
    v->Push(SQObjectPtr(c->_outervalues[nval]._unVal.pOuter->Ref()));
    return _stringval(fp->_outervalues[nval].name);
  }
  if (o._type == OT_NATIVECLOSURE) {
    SQNativeClosure* c = o._unVal.pNativeClosure;
    if (nval >= c->_outervalues.size()) return nullptr;
    v->Push(c->_outervalues[nval]);
    return "@NATIVE";
  }
  return nullptr;
}

SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar* err) { return ThrowStr(v, err ? err : ""); }

SQRESULT sq_throwobject(HSQUIRRELVM v) {
  if (!HasItems(v, 1)) return ThrowStr(v, "invalid stack");
  v->_lasterror = v->Top();
  v->Pop();
  return SQ_ERROR;
}

void sq_reseterror(HSQUIRRELVM v) { v->_lasterror.Null(); }
void sq_getlasterror(HSQUIRRELVM v) { v->Push(v->_lasterror); }

// ---- object handles --------------------------------------------------------------

SQRESULT sq_getstackobj(HSQUIRRELVM v, SQInteger idx, HSQOBJECT* po) {
  SQObjectPtr& o = StackGet(v, idx);
  po->_type = o._type;
  po->_unVal = o._unVal;
  return SQ_OK;
}

void sq_pushobject(HSQUIRRELVM v, HSQOBJECT obj) { v->Push(SQObjectPtr(obj)); }

void sq_addref(HSQUIRRELVM v, HSQOBJECT* po) {
  if (!ISREFCOUNTED(po->_type)) return;
  auto& e = v->_ss->_refs[po->_unVal.pRefCounted];
  if (e.second == 0) e.first = SQObjectPtr(*po);
  e.second++;
}

SQBool sq_release(HSQUIRRELVM v, HSQOBJECT* po) {
  if (!ISREFCOUNTED(po->_type)) return SQTrue;
  auto it = v->_ss->_refs.find(po->_unVal.pRefCounted);
  if (it == v->_ss->_refs.end()) return SQFalse;
  if (--it->second.second == 0) {
    SQObjectPtr keep = it->second.first;
    v->_ss->_refs.erase(it);
    return SQTrue;
  }
  return SQFalse;
}

SQUnsignedInteger sq_getrefcount(HSQUIRRELVM v, HSQOBJECT* po) {
  if (!ISREFCOUNTED(po->_type)) return 0;
  auto it = v->_ss->_refs.find(po->_unVal.pRefCounted);
  return it == v->_ss->_refs.end() ? 0 : it->second.second;
}

SQUnsignedInteger sq_getvmrefcount(HSQUIRRELVM v, const HSQOBJECT* po) {
  (void)v;
  return ISREFCOUNTED(po->_type) ? po->_unVal.pRefCounted->_uiRef : 0;
}

void sq_resetobject(HSQOBJECT* po) {
  po->_type = OT_NULL;
  po->_unVal.pRefCounted = nullptr;
}

const SQChar* sq_objtostring(const HSQOBJECT* o) { return o->_type == OT_STRING ? _stringval(*o) : nullptr; }
SQBool sq_objtobool(const HSQOBJECT* o) { return IsFalse(*o) ? SQFalse : SQTrue; }
SQInteger sq_objtointeger(const HSQOBJECT* o) { return (o->_type & SQOBJECT_NUMERIC) ? tointeger(*o) : 0; }
SQFloat sq_objtofloat(const HSQOBJECT* o) { return (o->_type & SQOBJECT_NUMERIC) ? tofloat(*o) : 0; }
SQUserPointer sq_objtouserpointer(const HSQOBJECT* o) {
  return o->_type == OT_USERPOINTER ? o->_unVal.pUserPointer : nullptr;
}

// ---- garbage collector -------------------------------------------------------------

SQInteger sq_collectgarbage(HSQUIRRELVM v) { return CollectGarbage(v->_ss); }

SQRESULT sq_resurrectunreachable(HSQUIRRELVM v) {
  std::vector<SQObjectPtr> found;
  FindUnreachable(v->_ss, found);
  if (found.empty()) {
    v->PushNull();
    return SQ_OK;
  }
  SQArray* a = SQArray::Create(v->_ss, 0);
  SQObjectPtr arr = MakeObj(OT_ARRAY, a);
  a->_values = std::move(found);
  v->Push(arr);
  return SQ_OK;
}

// ---- memory ------------------------------------------------------------------------

void* sq_malloc(SQUnsignedInteger size) { return malloc(size); }
void* sq_realloc(void* p, SQUnsignedInteger, SQUnsignedInteger newsize) { return realloc(p, newsize); }
void sq_free(void* p, SQUnsignedInteger) { free(p); }

// ---- debugging ---------------------------------------------------------------------

SQRESULT sq_stackinfos(HSQUIRRELVM v, SQInteger level, SQStackInfos* si) {
  SQCallInfo* c = FrameAt(v, level, nullptr);
  if (!c) return SQ_ERROR;
  si->funcname = "unknown";
  si->source = "NATIVE";
  si->line = -1;
  if (c->closure._type == OT_CLOSURE) {
    SQFunctionProto* fp = c->closure._unVal.pClosure->Proto();
    if (fp->_name._type == OT_STRING) si->funcname = _stringval(fp->_name);
    si->source = fp->_sourcename._type == OT_STRING ? _stringval(fp->_sourcename) : "unknown";
    si->line = v->CurrentLine(*c);
  } else if (c->closure._type == OT_NATIVECLOSURE) {
    SQNativeClosure* nc = c->closure._unVal.pNativeClosure;
    if (nc->_name._type == OT_STRING) si->funcname = _stringval(nc->_name);
  }
  return SQ_OK;
}

void sq_setdebughook(HSQUIRRELVM v) {
  if (!HasItems(v, 1)) return;
  SQObjectPtr o = v->Top();
  if (o._type == OT_CLOSURE || o._type == OT_NATIVECLOSURE || o._type == OT_NULL) {
    v->_debughook_closure = o;
    v->_debughook_native = nullptr;
    v->_debughook = o._type != OT_NULL;
    v->Pop();
  }
}

void sq_setnativedebughook(HSQUIRRELVM v, SQDEBUGHOOK hook) {
  v->_debughook_native = hook;
  v->_debughook_closure.Null();
  v->_debughook = hook != nullptr;
}

void sq_setinstructionbudget(HSQUIRRELVM v, SQUnsignedInteger budget) {
  v->_budget = budget;
  v->_budgetused = 0;
}

void sq_setbudgethook(HSQUIRRELVM v, SQBUDGETHOOK hook) { v->_budgethook = hook; }

SQRESULT sq_setintindexer(HSQUIRRELVM v, SQInteger idx, SQUserPointer typetag, SQINTINDEXGET get,
                          SQINTINDEXSET set) {
  SQObjectPtr& o = StackGet(v, idx);
  if (o._type != OT_NATIVECLOSURE) return ThrowStr(v, "the object is not a nativeclosure");
  SQNativeClosure* nc = o._unVal.pNativeClosure;
  nc->_indextag = typetag;
  nc->_intget = get;
  nc->_intset = set;
  return SQ_OK;
}

SQRESULT sq_getcalleeat(HSQUIRRELVM v, SQInteger level) {
  SQInteger n = (SQInteger)v->_callsstack.size();
  if (level < 0 || level >= n) return sq_throwerror(v, "the level doesn't exist");
  v->Push(SQObjectPtr(v->_callsstack[(size_t)(n - 1 - level)].closure));
  return SQ_OK;
}

SQRESULT sq_getgeneratorstate(HSQUIRRELVM v, SQInteger idx, SQInteger* state) {
  HSQOBJECT o;
  sq_getstackobj(v, idx, &o);
  if (o._type != OT_GENERATOR) return sq_throwerror(v, "the object is not a generator");
  switch (o._unVal.pGenerator->_state) {
    case SQGenerator::eDead: *state = 0; break;
    case SQGenerator::eSuspended: *state = 1; break;
    default: *state = 2; break;
  }
  return SQ_OK;
}

namespace {
void SetSlot(HSQUIRRELVM v, SQTable* t, const char* key, const SQObjectPtr& val) {
  t->NewSlot(MakeString(v->_ss, key), val);
}
}  // namespace

SQRESULT sq_getclosureinfos(HSQUIRRELVM v, SQInteger idx) {
  HSQOBJECT o;
  sq_getstackobj(v, idx, &o);
  SQSharedState* ss = v->_ss;
  SQObjectPtr res = MakeObj(OT_TABLE, SQTable::Create(ss, 0));
  SQTable* t = res._unVal.pTable;
  if (o._type == OT_CLOSURE) {
    SQClosure* c = o._unVal.pClosure;
    SQFunctionProto* fp = c->Proto();
    SetSlot(v, t, "native", SQObjectPtr(false));
    SetSlot(v, t, "name", fp->_name);
    SetSlot(v, t, "src", fp->_sourcename);
    SQArray* params = SQArray::Create(ss, 0);
    SQObjectPtr pa = MakeObj(OT_ARRAY, params);
    for (SQInteger i = 0; i < fp->_nparams && i < (SQInteger)fp->_localvarinfos.size(); i++)
      params->_values.push_back(fp->_localvarinfos[(size_t)i].name);
    if (fp->_varparams) params->_values.push_back(MakeString(ss, "..."));
    SetSlot(v, t, "parameters", pa);
    SQArray* defs = SQArray::Create(ss, 0);
    SQObjectPtr da = MakeObj(OT_ARRAY, defs);
    defs->_values = c->_defaultparams;
    SetSlot(v, t, "defparams", da);
    SetSlot(v, t, "varargs", SQObjectPtr((SQInteger)(fp->_varparams ? 1 : 0)));
  } else if (o._type == OT_NATIVECLOSURE) {
    SQNativeClosure* c = o._unVal.pNativeClosure;
    SetSlot(v, t, "native", SQObjectPtr(true));
    SetSlot(v, t, "name", c->_name);
    SetSlot(v, t, "paramscheck", SQObjectPtr(c->_nparamscheck));
    SQArray* tc = SQArray::Create(ss, 0);
    SQObjectPtr ta = MakeObj(OT_ARRAY, tc);
    for (SQInteger m : c->_typecheck) tc->_values.push_back(SQObjectPtr(m));
    SetSlot(v, t, "typecheck", ta);
  } else {
    return sq_throwerror(v, "the object is not a closure");
  }
  v->Push(res);
  return SQ_OK;
}
