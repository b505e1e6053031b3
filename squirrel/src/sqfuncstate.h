// Per-function state of the code generator: registers, locals, literals,
// captured variables and pending jumps.
#pragma once

#include <map>
#include <utility>

#include "sqfuncproto.h"
#include "sqstate.h"

struct SQLocal {
  SQObjectPtr name;
  SQInteger reg;
  SQInteger infoidx;  // index in the prototype's local-variable debug table
  bool captured = false;
};

struct SQLoopInfo {
  std::vector<SQInteger> breaks;
  std::vector<SQInteger> continues;
  SQInteger ntraps;
  SQInteger nlocals;
  bool isswitch;
};

class SQFuncState {
 public:
  SQFuncState(SQSharedState* ss, SQFuncState* parent);
  SQFunctionProto* proto() { return _proto; }

  SQInteger Emit(uint8_t op, SQInteger a0 = 0, SQInteger a1 = 0, SQInteger a2 = 0, SQInteger a3 = 0);
  SQInteger Pc() const { return (SQInteger)_proto->_instructions.size(); }
  void PatchJump(SQInteger at, SQInteger target);
  void SetLine(SQInteger line);

  SQInteger AllocReg();
  void FreeReg(SQInteger r);
  SQInteger FreeRegBase() const { return _freereg; }
  void SetFreeReg(SQInteger r) { _freereg = r; }

  SQInteger Literal(const SQObject& o);
  SQInteger DeclareLocal(const SQObjectPtr& name, SQInteger reg);
  SQInteger FindLocal(const SQObject& name) const;  // register or -1
  SQInteger FindOuter(const SQObject& name);        // outer index or -1
  void CloseScope(SQInteger nlocals, bool emitclose);
  SQInteger NumLocals() const { return (SQInteger)_locals.size(); }
  SQInteger FinishFunction();  // final stack size

  SQSharedState* _ss;
  SQFuncState* _parent;
  SQObjectPtr _protoobj;
  SQFunctionProto* _proto;
  std::vector<SQLocal> _locals;
  std::vector<SQLoopInfo> _loops;
  SQInteger _ntraps = 0;
  SQInteger _lastline = -1;
  SQInteger _lastjumptarget = -1;

 private:
  SQInteger _freereg = 0;
  SQInteger _maxreg = 0;
  std::map<std::pair<int, uint64_t>, SQInteger> _literalmap;
};
