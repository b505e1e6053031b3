#include <cstdlib>

#include "sqarray.h"
#include "sqclass.h"
#include "sqfuncproto.h"
#include "sqstate.h"
#include "sqvm.h"

const char* GetTypeName(SQObjectType t) {
  switch (t) {
#define X(a, b) \
  case a: return b;
    SQ_TYPE_NAME_CASES
#undef X
  }
  return "unknown";
}

const char* GetTypeNameUpper(SQObjectType t) {
  switch (t) {
    case OT_NULL: return "NULL";
    case OT_INTEGER: return "INTEGER";
    case OT_FLOAT: return "FLOAT";
    case OT_BOOL: return "BOOL";
    case OT_STRING: return "STRING";
    case OT_TABLE: return "TABLE";
    case OT_ARRAY: return "ARRAY";
    case OT_USERDATA: return "USERDATA";
    case OT_CLOSURE: return "CLOSURE";
    case OT_NATIVECLOSURE: return "NATIVECLOSURE";
    case OT_GENERATOR: return "GENERATOR";
    case OT_USERPOINTER: return "USERPOINTER";
    case OT_THREAD: return "THREAD";
    case OT_FUNCPROTO: return "FUNCPROTO";
    case OT_CLASS: return "CLASS";
    case OT_INSTANCE: return "INSTANCE";
    case OT_WEAKREF: return "WEAKREF";
    case OT_OUTER: return "OUTER";
  }
  return "UNKNOWN";
}

// The vector is touched only when a chain got deep: a thread_local with a
// destructor goes through an initialisation check on every use, and most
// releases (a string, a small table) never need it.
static thread_local int release_depth = 0;
static thread_local bool release_deferred = false;

static std::vector<SQRefCounted*>& DeferredReleases() {
  static thread_local std::vector<SQRefCounted*> pending;
  return pending;
}

void SQObjectPtr::DropRef(SQRefCounted* p) {
  if (--p->_uiRef == 0) ReleaseObject(p);
}

void ReleaseObject(SQRefCounted* p) {
  if (release_depth > 200) {
    DeferredReleases().push_back(p);
    release_deferred = true;
    return;
  }
  release_depth++;
  p->Release();
  if (release_depth == 1 && release_deferred) {
    std::vector<SQRefCounted*>& pending = DeferredReleases();
    while (!pending.empty()) {
      SQRefCounted* q = pending.back();
      pending.pop_back();
      q->Release();
    }
    release_deferred = false;
  }
  release_depth--;
}

SQRefCounted::~SQRefCounted() {
  if (_weakref) {
    _weakref->_obj._type = OT_NULL;
    _weakref->_obj._unVal.pRefCounted = nullptr;
  }
}

SQWeakRef* SQRefCounted::GetWeakRef(SQObjectType type) {
  if (!_weakref) {
    _weakref = new SQWeakRef();
    _weakref->_obj._type = type;
    _weakref->_obj._unVal.pRefCounted = this;
  }
  return _weakref;
}

SQWeakRef::~SQWeakRef() {
  if (ISREFCOUNTED(_obj._type) && _obj._unVal.pRefCounted) _obj._unVal.pRefCounted->_weakref = nullptr;
}

void SQCollectable::AddToChain(SQSharedState* ss) {
  _sharedstate = ss;
  _gcnext = ss->_gcchain;
  _gcprev = nullptr;
  if (ss->_gcchain) ss->_gcchain->_gcprev = this;
  ss->_gcchain = this;
  GCStressPoint(ss);
}

void SQCollectable::RemoveFromChain() {
  if (!_sharedstate) return;
  if (_gcprev) _gcprev->_gcnext = _gcnext;
  else _sharedstate->_gcchain = _gcnext;
  if (_gcnext) _gcnext->_gcprev = _gcprev;
  _gcnext = _gcprev = nullptr;
  _sharedstate = nullptr;
}

SQInteger SQFunctionProto::GetLine(const SQInstruction* ip) const {
  SQInteger op = ip - _instructions.data();
  SQInteger line = _line;
  for (const SQLineInfo& li : _lineinfos) {
    if (li.op > op) break;
    line = li.line;
  }
  return line;
}

SQObjectPtr& SQOuter::Ref() { return _vm ? _vm->_stack[(size_t)_idx] : _value; }

SQOuter::~SQOuter() {
  if (!_vm) return;
  for (SQOuter** pp = &_vm->_openouters; *pp; pp = &(*pp)->_nextopen) {
    if (*pp == this) {
      *pp = _nextopen;
      break;
    }
  }
}

SQClosure* SQClosure::Create(SQSharedState* ss, SQFunctionProto* fp) {
  SQClosure* c = new SQClosure();
  c->_function = MakeObj(OT_FUNCPROTO, fp);
  c->_outervalues.resize(fp->_outervalues.size());
  c->_defaultparams.resize((size_t)fp->_ndefaults);
  c->AddToChain(ss);
  return c;
}

SQClosure* SQClosure::Clone() {
  SQClosure* c = new SQClosure();
  c->_function = _function;
  c->_outervalues = _outervalues;
  c->_defaultparams = _defaultparams;
  c->_env = _env;
  c->_root = _root;
  c->_class = _class;
  c->AddToChain(_sharedstate);
  return c;
}

void SQClosure::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  visit(_function, ctx);
  for (auto& o : _outervalues) visit(o, ctx);
  for (auto& o : _defaultparams) visit(o, ctx);
  visit(_class, ctx);
}

void SQClosure::Finalize() {
  std::vector<SQObjectPtr> a, b;
  a.swap(_outervalues);
  b.swap(_defaultparams);
  _class.Null();
  _env.Null();
  _root.Null();
}

SQNativeClosure* SQNativeClosure::Create(SQSharedState* ss, SQFUNCTION f, SQInteger nouters) {
  SQNativeClosure* c = new SQNativeClosure();
  c->_function = f;
  c->_outervalues.resize((size_t)nouters);
  c->AddToChain(ss);
  return c;
}

SQNativeClosure* SQNativeClosure::Clone() {
  SQNativeClosure* c = new SQNativeClosure();
  c->_function = _function;
  c->_outervalues = _outervalues;
  c->_typecheck = _typecheck;
  c->_nparamscheck = _nparamscheck;
  c->_name = _name;
  c->_env = _env;
  c->AddToChain(_sharedstate);
  return c;
}

void SQNativeClosure::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  for (auto& o : _outervalues) visit(o, ctx);
}

void SQNativeClosure::Finalize() {
  std::vector<SQObjectPtr> a;
  a.swap(_outervalues);
  _env.Null();
}

SQGenerator* SQGenerator::Create(SQSharedState* ss, const SQObjectPtr& closure) {
  SQGenerator* g = new SQGenerator();
  g->_closure = closure;
  g->AddToChain(ss);
  return g;
}

void SQGenerator::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  visit(_closure, ctx);
  for (auto& o : _stack) visit(o, ctx);
  visit(_ci.closure, ctx);
}

void SQGenerator::Finalize() {
  std::vector<SQObjectPtr> a;
  a.swap(_stack);
  _closure.Null();
  _ci.closure.Null();
  _state = eDead;
}

SQUserData* SQUserData::Create(SQSharedState* ss, SQInteger size) {
  SQUserData* u = new SQUserData();
  u->_size = size;
  u->_data = (unsigned char*)calloc((size_t)(size > 0 ? size : 1), 1);
  if (!u->_data) {
    delete u;
    throw std::bad_alloc();
  }
  u->AddToChain(ss);
  return u;
}

SQUserData::~SQUserData() {
  SetDelegate(nullptr);
  if (_hook) _hook(_data, _size);
  free(_data);
}

void SQUserData::SetDelegate(SQTable* t) {
  if (t) t->_uiRef++;
  SQTable* old = _delegate;
  _delegate = t;
  if (old && --old->_uiRef == 0) old->Release();
}

void SQUserData::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  if (_delegate) {
    SQObject o;
    o._type = OT_TABLE;
    o._unVal.pTable = _delegate;
    visit(o, ctx);
  }
}

void SQUserData::Finalize() { SetDelegate(nullptr); }

// ---- classes -----------------------------------------------------------------

SQClass* SQClass::Create(SQSharedState* ss, SQClass* base) {
  SQClass* c = new SQClass();
  c->_members = base ? base->_members->Clone() : SQTable::Create(ss, 0);
  c->_members->_uiRef++;
  if (base) {
    c->_base = MakeObj(OT_CLASS, base);
    c->_defaultvalues = base->_defaultvalues;
    c->_methods = base->_methods;
    for (int i = 0; i < MT_LAST; i++) c->_metamethods[i] = base->_metamethods[i];
    c->_constructoridx = base->_constructoridx;
    c->_udsize = base->_udsize;
    c->_othernames = base->_othernames;
    c->_typetag = nullptr;
    c->_hook = base->_hook;
  }
  c->AddToChain(ss);
  return c;
}

SQClass::~SQClass() {
  if (_members && --_members->_uiRef == 0) _members->Release();
}

bool SQClass::NewSlot(const SQObject& key, const SQObject& val, bool bstatic) {
  bool isfunc = val._type == OT_CLOSURE || val._type == OT_NATIVECLOSURE;
  bool shared = isfunc || bstatic;
  if (_locked && !shared) return false;
  SQObjectPtr existing;
  bool found = _members->Get(key, existing);
  if (!found && key._type != OT_STRING) _othernames = true;
  if (found && (existing._unVal.nInteger & kMemberField)) {
    _defaultvalues[(size_t)MemberIndex(existing._unVal.nInteger)].val = val;
    return true;
  }
  if (shared) {
    SQInteger mm = isfunc ? _sharedstate->GetMetaMethodIdxByName(key) : -1;
    if (mm >= 0) {
      _metamethods[mm] = val;
      return true;
    }
    SQObjectPtr v(val);
    if (val._type == OT_CLOSURE) {
      SQClosure* c = val._unVal.pClosure;
      if (c->_class._type == OT_NULL) {
        c->_class = MakeObj(OT_CLASS, this);
      } else if (c->_class._unVal.pClass != this) {
        SQClosure* nc = c->Clone();
        nc->_class = MakeObj(OT_CLASS, this);
        v = MakeObj(OT_CLOSURE, nc);
      }
    }
    if (found) {
      _methods[(size_t)MemberIndex(existing._unVal.nInteger)].val = v;
    } else {
      if (key._type == OT_STRING && RawEquals(key, _sharedstate->_constructorname))
        _constructoridx = (SQInteger)_methods.size();
      _members->NewSlot(key, SQObjectPtr((SQInteger)(kMemberMethod | (SQInteger)_methods.size())));
      SQClassMember m;
      m.val = v;
      _methods.push_back(m);
    }
    return true;
  }
  _members->NewSlot(key, SQObjectPtr((SQInteger)(kMemberField | (SQInteger)_defaultvalues.size())));
  SQClassMember m;
  m.val = val;
  _defaultvalues.push_back(m);
  return true;
}

bool SQClass::Get(const SQObject& key, SQObjectPtr& val) const {
  SQObjectPtr idx;
  if (!_members->Get(key, idx)) return false;
  SQInteger m = idx._unVal.nInteger;
  val = (m & kMemberField) ? _defaultvalues[(size_t)MemberIndex(m)].val : _methods[(size_t)MemberIndex(m)].val;
  return true;
}

bool SQClass::SetAttributes(const SQObject& key, const SQObject& attrs) {
  SQObjectPtr idx;
  if (!_members->Get(key, idx)) return false;
  SQInteger m = idx._unVal.nInteger;
  if (m & kMemberField) _defaultvalues[(size_t)MemberIndex(m)].attrs = attrs;
  else _methods[(size_t)MemberIndex(m)].attrs = attrs;
  return true;
}

bool SQClass::GetAttributes(const SQObject& key, SQObjectPtr& attrs) const {
  SQObjectPtr idx;
  if (!_members->Get(key, idx)) return false;
  SQInteger m = idx._unVal.nInteger;
  attrs = (m & kMemberField) ? _defaultvalues[(size_t)MemberIndex(m)].attrs : _methods[(size_t)MemberIndex(m)].attrs;
  return true;
}

SQInteger SQClass::Next(SQInteger idx, SQObjectPtr& k, SQObjectPtr& v) const {
  SQObjectPtr mi;
  SQInteger r = _members->Next(idx, k, mi);
  if (r < 0) return r;
  SQInteger m = mi._unVal.nInteger;
  v = (m & kMemberField) ? _defaultvalues[(size_t)MemberIndex(m)].val : _methods[(size_t)MemberIndex(m)].val;
  return r;
}

SQInstance* SQClass::CreateInstance() {
  _locked = true;
  SQInstance* inst = new SQInstance();
  inst->_class = MakeObj(OT_CLASS, this);
  inst->_values.reserve(_defaultvalues.size());
  for (auto& m : _defaultvalues) inst->_values.push_back(m.val);
  if (_udsize > 0) {
    inst->_userdata.resize((size_t)_udsize);
    inst->_userpointer = inst->_userdata.data();
  }
  inst->_hook = _hook;
  inst->AddToChain(_sharedstate);
  return inst;
}

void SQClass::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  visit(_base, ctx);
  if (_members) {
    SQObject o;
    o._type = OT_TABLE;
    o._unVal.pTable = _members;
    visit(o, ctx);
  }
  for (auto& m : _defaultvalues) { visit(m.val, ctx); visit(m.attrs, ctx); }
  for (auto& m : _methods) { visit(m.val, ctx); visit(m.attrs, ctx); }
  for (auto& m : _metamethods) visit(m, ctx);
  visit(_attributes, ctx);
}

void SQClass::Finalize() {
  _base.Null();
  std::vector<SQClassMember> a, b;
  a.swap(_defaultvalues);
  b.swap(_methods);
  for (auto& m : _metamethods) m.Null();
  _attributes.Null();
}

SQInstance::~SQInstance() { CallHook(); }

void SQInstance::CallHook() {
  if (_hook) {
    SQRELEASEHOOK h = _hook;
    _hook = nullptr;
    h(_userpointer, 0);
  }
}

bool SQInstance::Get(const SQObject& key, SQObjectPtr& val) const {
  SQClass* c = Class();
  SQObjectPtr idx;
  if (!c->_members->Get(key, idx)) return false;
  SQInteger m = idx._unVal.nInteger;
  val = (m & kMemberField) ? _values[(size_t)MemberIndex(m)] : c->_methods[(size_t)MemberIndex(m)].val;
  return true;
}

bool SQInstance::Set(const SQObject& key, const SQObject& val) {
  SQObjectPtr idx;
  if (!Class()->_members->Get(key, idx)) return false;
  SQInteger m = idx._unVal.nInteger;
  if (!(m & kMemberField)) return false;
  _values[(size_t)MemberIndex(m)] = val;
  return true;
}

bool SQInstance::InstanceOf(SQClass* c) const {
  for (SQClass* p = Class(); p; p = p->Base())
    if (p == c) return true;
  return false;
}

SQInstance* SQInstance::Clone(SQSharedState* ss) {
  SQInstance* n = new SQInstance();
  n->_class = _class;
  n->_values = _values;
  n->_userdata = _userdata;
  n->_userpointer = _userdata.empty() ? _userpointer : n->_userdata.data();
  n->_hook = _hook;
  n->AddToChain(ss);
  return n;
}

void SQInstance::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  visit(_class, ctx);
  for (auto& v : _values) visit(v, ctx);
}

void SQInstance::Finalize() {
  std::vector<SQObjectPtr> a;
  a.swap(_values);
  CallHook();
  _class.Null();
}
