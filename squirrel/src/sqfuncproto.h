// Compiled functions, closures, outer variables, generators.
#pragma once

#include <string>

#include "sqobject.h"
#include "sqopcodes.h"
#include "sqstring.h"

struct SQLocalVarInfo {
  SQObjectPtr name;
  SQInteger pos = 0;
  SQInteger start_op = 0;
  SQInteger end_op = 0;
};

struct SQLineInfo {
  SQInteger line;
  SQInteger op;
};

// Where a closure's captured variable comes from in the enclosing function.
struct SQOuterVarInfo {
  SQObjectPtr name;
  bool fromlocal;  // true: enclosing function's register; false: its outer
  SQInteger src;
};

struct SQFunctionProto : public SQRefCounted {
  SQObjectPtr _name;
  SQObjectPtr _sourcename;
  std::vector<SQInstruction> _instructions;
  std::vector<SQObjectPtr> _literals;
  std::vector<SQObjectPtr> _functions;
  std::vector<SQObjectPtr> _parameters;
  std::vector<SQOuterVarInfo> _outervalues;
  std::vector<SQLocalVarInfo> _localvarinfos;
  std::vector<SQLineInfo> _lineinfos;
  SQInteger _nparams = 1;  // including this
  SQInteger _ndefaults = 0;
  SQInteger _stacksize = 1;
  bool _bgenerator = false;
  bool _varparams = false;
  SQInteger _line = 0;
  SQInteger GetLine(const SQInstruction* ip) const;
};

struct SQClass;

struct SQOuter : public SQCollectable {
  SQVM* _vm = nullptr;  // set while the variable still lives on a stack
  SQInteger _idx = 0;
  SQObjectPtr _value;
  SQOuter* _nextopen = nullptr;
  SQObjectPtr& Ref();
  // A closure may die while its variable is still on the stack.
  ~SQOuter() override;
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override { visit(_value, ctx); }
  void Finalize() override { _value.Null(); }
  SQObjectType ObjType() const override { return OT_OUTER; }
};

struct SQClosure : public SQCollectable {
  SQObjectPtr _function;  // the SQFunctionProto
  std::vector<SQObjectPtr> _outervalues;
  std::vector<SQObjectPtr> _defaultparams;
  SQObjectPtr _env;   // weak reference to the bound environment, or null
  SQObjectPtr _root;  // weak reference to the root table, or null
  SQObjectPtr _class;  // class the method was declared in
  SQFunctionProto* Proto() const { return (SQFunctionProto*)_function._unVal.pRefCounted; }
  static SQClosure* Create(SQSharedState* ss, SQFunctionProto* fp);
  // A script closure remembers the root table of the thread that made it:
  // its global lookups keep to that table when the thread's root changes.
  void SetRoot(const SQObjectPtr& root);
  // The remembered root while it lives, else `fallback` (the thread's root).
  const SQObject& Root(const SQObject& fallback) const;
  SQObjectType ObjType() const override { return OT_CLOSURE; }
  SQClosure* Clone();
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
};

struct SQNativeClosure : public SQCollectable {
  SQFUNCTION _function = nullptr;
  std::vector<SQObjectPtr> _outervalues;
  std::vector<SQInteger> _typecheck;
  SQInteger _nparamscheck = 0;
  SQObjectPtr _name;
  SQObjectPtr _env;
  // Integer indexing without a call, for a `_get`/`_set` that offers it.
  SQUserPointer _indextag = nullptr;
  SQINTINDEXGET _intget = nullptr;
  SQINTINDEXSET _intset = nullptr;
  static SQNativeClosure* Create(SQSharedState* ss, SQFUNCTION f, SQInteger nouters);
  SQObjectType ObjType() const override { return OT_NATIVECLOSURE; }
  SQNativeClosure* Clone();
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
};

struct SQExceptionTrap {
  SQInteger stackbase;
  SQInteger stacksize;
  const SQInstruction* ip;
  SQInteger target;  // register of the catch variable
  SQInteger cidepth;  // call depth of the frame that owns the trap
};

struct SQCallInfo {
  SQCallInfo() = default;
  // A script frame as a call opens it; the closure's reference is taken by the caller.
  SQCallInfo(const SQInstruction* ip_, SQObjectPtr* literals_, SQClosure* c, SQInteger prevstkbase_,
             SQInteger prevtop_, SQInteger target_)
      : ip(ip_), literals(literals_), prevstkbase(prevstkbase_), prevtop(prevtop_), target(target_) {
    closure._type = OT_CLOSURE;
    closure._unVal.pClosure = c;
  }
  const SQInstruction* ip = nullptr;
  SQObjectPtr* literals = nullptr;
  SQObjectPtr closure;
  SQInteger prevstkbase = 0;
  SQInteger prevtop = 0;
  SQInteger target = -1;
  SQInteger ntraps = 0;
  bool root = false;
  SQGenerator* generator = nullptr;
};

struct SQGenerator : public SQCollectable {
  enum State { eRunning, eSuspended, eDead };
  SQObjectPtr _closure;
  std::vector<SQObjectPtr> _stack;
  SQCallInfo _ci;
  std::vector<SQExceptionTrap> _etraps;
  State _state = eSuspended;
  static SQGenerator* Create(SQSharedState* ss, const SQObjectPtr& closure);
  SQObjectType ObjType() const override { return OT_GENERATOR; }
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
};

struct SQWeakRef : public SQRefCounted {
  SQObject _obj;  // not counted
  ~SQWeakRef() override;
};

inline void SQClosure::SetRoot(const SQObjectPtr& root) {
  if (root._type == OT_TABLE) _root = MakeObj(OT_WEAKREF, root._unVal.pRefCounted->GetWeakRef(OT_TABLE));
}

inline const SQObject& SQClosure::Root(const SQObject& fallback) const {
  if (_root._type == OT_WEAKREF && _root._unVal.pWeakRef->_obj._type == OT_TABLE) return _root._unVal.pWeakRef->_obj;
  return fallback;
}
