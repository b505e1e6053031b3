// State shared by a VM and all its threads.
#pragma once

#include <unordered_map>

#include "sqclass.h"
#include "sqobject.h"
#include "sqstring.h"
#include "sqtable.h"

struct SQSharedState {
  SQSharedState();
  ~SQSharedState();
  void Init(SQVM* root);
  SQInteger GetMetaMethodIdxByName(const SQObject& name) const;

  SQStringTable* _stringtable = nullptr;
  SQCollectable* _gcchain = nullptr;
  SQObjectPtr _metamethodnames[MT_LAST];
  SQTable* _metamethodsmap = nullptr;
  SQObjectPtr _registry;
  SQObjectPtr _consts;
  SQObjectPtr _constructorname;
  SQObjectPtr _tablects, _arrayctx, _stringdel, _numberdel, _closuredel, _generatordel, _threaddel,
      _classdel, _instancedel, _weakrefdel;
  std::unordered_map<SQRefCounted*, std::pair<SQObjectPtr, SQUnsignedInteger>> _refs;
  SQPRINTFUNCTION _printfunc = nullptr;
  SQPRINTFUNCTION _errorfunc = nullptr;
  SQCOMPILERERROR _compilererrorhandler = nullptr;
  bool _debuginfo = true;
  bool _notifyallexceptions = false;
  SQUserPointer _foreignptr = nullptr;
  SQRELEASEHOOK _releasehook = nullptr;
  std::vector<char> _scratchpad;
  SQVM* _rootvm = nullptr;
  // Runs and native calls nested on the C stack, counted across all threads:
  // a thread that calls or wakes another nests on the same C stack.
  SQInteger _cnesting = 0;
  bool _collecting = false;
#ifdef SQ_GC_STRESS
  bool _stressready = false;
#endif
};

SQInteger CollectGarbage(SQSharedState* ss);
// Objects only reference cycles keep alive, left alive (kept by `out`).
void FindUnreachable(SQSharedState* ss, std::vector<SQObjectPtr>& out);
// Full collection at allocation points in stress builds.
void GCStressPoint(SQSharedState* ss);
