// The virtual machine: one per thread; the root VM owns the shared state.
#pragma once

#include "sqclass.h"
#include "sqframestack.h"
#include "sqfuncproto.h"
#include "sqobject.h"
#include "sqstate.h"

const SQInteger kSuspendFlag = -666;
// Runs of the interpreter and native calls nested in one another on the C
// stack, whichever threads they run in; one more is "Native stack overflow".
const SQInteger kMaxNativeCalls = 200;
// Deep enough for any honest recursion (the stack limit below usually comes
// first); runaway recursion still ends in "stack overflow" within milliseconds.
const SQInteger kMaxCallDepth = 1 << 18;
const SQInteger kMaxStackSize = 1 << 21;

struct SQVM : public SQCollectable {
  enum ExecType { ET_CALL, ET_RESUME_GENERATOR, ET_RESUME_VM, ET_RESUME_THROW_VM };

  explicit SQVM(SQSharedState* ss);
  ~SQVM() override;
  bool Init(SQVM* friendvm, SQInteger stacksize);
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
  SQObjectType ObjType() const override { return OT_THREAD; }

  // Stack helpers for the API.
  void Push(const SQObject& o) {
    if (_top >= (SQInteger)_stack.size()) GrowStack(_top + 1);
    _stack[(size_t)_top++] = o;
  }
  void PushNull() { Push(SQObjectPtr()); }
  void Pop() { _stack[(size_t)--_top].Null(); }
  void Pop(SQInteger n) { for (SQInteger i = 0; i < n; i++) Pop(); }
  SQObjectPtr& Top() { return _stack[(size_t)_top - 1]; }
  SQObjectPtr& GetUp(SQInteger n) { return _stack[(size_t)(_top + n)]; }
  SQObjectPtr& GetAt(SQInteger n) { return _stack[(size_t)n]; }
  bool GrowStack(SQInteger needed);

  // Calls a function from native code; its nparams arguments (`this` first)
  // sit at stackbase and stay there for the caller to pop.
  bool Call(const SQObjectPtr& closure, SQInteger nparams, SQInteger stackbase, SQObjectPtr& outres,
            bool raiseerror) {
    // Natives call script functions far more often than anything else (sort's
    // comparator runs millions of times): those go straight to the interpreter.
    if (closure._type == OT_CLOSURE) return Run(closure, nparams, stackbase, outres, raiseerror, ET_CALL);
    return CallOther(closure, nparams, stackbase, outres, raiseerror);
  }
  bool CallOther(const SQObjectPtr& closure, SQInteger nparams, SQInteger stackbase, SQObjectPtr& outres,
                 bool raiseerror);
  bool Execute(const SQObjectPtr& closure, SQInteger nargs, SQInteger stackbase, SQObjectPtr& outres,
               bool raiseerror, ExecType et = ET_CALL);
  bool Run(const SQObjectPtr& closure, SQInteger nargs, SQInteger stackbase, SQObjectPtr& outres,
           bool raiseerror, ExecType et);
  // reportbase: the first trap that keeps the error handler quiet; below
  // trapsbase only for a generator resumed from a script frame.
  bool HandleError(size_t trapsbase, size_t cibase, bool raiseerror, size_t reportbase);
  // The instruction budget has run out: true when the script must stop, false
  // when the host's budget hook granted another one.
  bool BudgetSpent();
  bool CallNative(SQNativeClosure* nc, SQInteger nargs, SQInteger newbase, SQObjectPtr& retval, bool& suspend);
  bool CallMetaMethod(const SQObjectPtr& closure, SQInteger nparams, SQObjectPtr& outres);
  // From a script frame (reportbase >= 0) the generator's frame shares that
  // frame's error report, as if it ran on the same call stack.
  bool ResumeGenerator(SQGenerator* gen, SQObjectPtr& dest, SQInteger reportbase = -1);

  bool Get(const SQObjectPtr& self, const SQObjectPtr& key, SQObjectPtr& dest, bool raw, bool raiseerror = true);
  bool Set(const SQObjectPtr& self, const SQObjectPtr& key, const SQObjectPtr& val, bool raw = false);
  bool NewSlot(const SQObjectPtr& self, const SQObjectPtr& key, const SQObjectPtr& val, bool bstatic,
               bool raw = false);
  bool NewSlotA(const SQObjectPtr& self, const SQObjectPtr& key, const SQObjectPtr& val,
                const SQObjectPtr& attrs, bool bstatic, bool raw);
  bool AddClassMember(SQClass* c, const SQObjectPtr& key, const SQObjectPtr& val, const SQObjectPtr& attrs,
                      bool bstatic);
  bool DeleteSlot(const SQObjectPtr& self, const SQObjectPtr& key, SQObjectPtr& res, bool raw = false);
  bool Clone(const SQObjectPtr& self, SQObjectPtr& target);
  bool ToString(const SQObjectPtr& o, SQObjectPtr& res);
  bool Typeof(const SQObjectPtr& o, SQObjectPtr& res);
  bool ObjCmp(const SQObjectPtr& a, const SQObjectPtr& b, SQInteger& res);
  bool IsEqual(const SQObjectPtr& a, const SQObjectPtr& b);
  bool ArithOp(char op, const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res);
  bool BitwiseOp(uint8_t op, const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res);
  bool StringCat(const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& res);
  // a + b when one is a string and the other a string or number, written to
  // dest (which may be a or b); false, with nothing done, for any other pair.
  bool StringAdd(const SQObjectPtr& a, const SQObjectPtr& b, SQObjectPtr& dest);
  bool Negate(const SQObjectPtr& a, SQObjectPtr& res);
  bool FOREACH(SQObjectPtr& container, SQObjectPtr& iter, SQObjectPtr& key, SQObjectPtr& val, bool& exhausted,
               SQInteger reportbase = -1);
  bool InOp(const SQObjectPtr& key, const SQObjectPtr& obj, bool& res);
  bool GetDelegateMeta(const SQObjectPtr& o, SQMetaMethod mm, SQObjectPtr& closure);
  SQTable* DefaultDelegate(SQObjectType t);
  bool CreateClassInstance(SQClass* c, SQObjectPtr& inst, SQObjectPtr& constructor);
  bool Construct(SQClass* c, SQInteger nargs, SQInteger stackbase, SQObjectPtr& res);

  void RaiseError(const char* fmt, ...);
  void RaiseError(const SQObjectPtr& e) { _lasterror = e; }
  void RaiseIdxError(const SQObjectPtr& key);
  void RaiseCompareError(const SQObjectPtr& a, const SQObjectPtr& b);
  void RaiseParamTypeError(SQInteger nparam, SQInteger typemask, SQInteger type);
  void CallErrorHandler(const SQObjectPtr& e);
  void CallDebugHook(SQInteger type, SQInteger forcedline = 0);
  SQObjectPtr PrintObj(const SQObjectPtr& o);  // value as shown in messages

  void CloseOuters(SQInteger fromidx);
  SQOuter* FindOuter(SQInteger idx);
  // Opens a frame for a script closure whose arguments sit at newbase.
  bool StartCall(SQClosure* c, SQInteger target, SQInteger nargs, SQInteger newbase, bool tailcall) {
    (void)tailcall;
    SQFunctionProto* fp = c->Proto();
    SQInteger newtop = newbase + fp->_stacksize;
    if (nargs != fp->_nparams || fp->_varparams || c->_env._type == OT_WEAKREF ||
        newtop > _framelimit || !_callsstack.HasRoom())
      return StartCallSlow(c, target, nargs, newbase);
    c->_uiRef++;
    _callsstack.PushInRoom(fp->_instructions.data(), fp->_literals.data(), c, _stackbase, _top, target);
    _stackbase = newbase;
    _top = newtop;
    return true;
  }
  bool StartCallSlow(SQClosure* c, SQInteger target, SQInteger nargs, SQInteger newbase);
  void PushFrame(SQClosure* c, SQFunctionProto* fp, SQInteger target, SQInteger newbase, SQInteger newtop) {
    // Registers past the arguments may hold the caller's dead temporaries; the
    // compiler writes every register before reading it, so they stay as they are.
    c->_uiRef++;
    _callsstack.emplace_back(fp->_instructions.data(), fp->_literals.data(), c, _stackbase, _top, target);
    _stackbase = newbase;
    _top = newtop;
  }
  // Closes the running frame: its outer variables, traps and registers.
  void LeaveFrame() {
    SQCallInfo& c = _callsstack.back();
    if ((_openouters && _openouters->_idx >= _stackbase) || c.ntraps || c.generator) {
      LeaveFrameSlow();
      return;
    }
    SQInteger oldtop = _top;
    SQInteger base = _stackbase;
    _stackbase = c.prevstkbase;
    _top = c.prevtop;
    ClearSlots(base, oldtop);
    _callsstack.pop_back();
  }
  void LeaveFrameSlow();
  void ClearSlots(SQInteger from, SQInteger to) {
    SQObjectPtr* p = _stack.data() + from;
    SQObjectPtr* e = _stack.data() + to;
    // Only references matter: a stale number in a dead register is never read,
    // since the compiler writes every register before reading it.
    for (; p < e; ++p) {
      if (ISREFCOUNTED(p->_type)) {
        SQRefCounted* r = p->_unVal.pRefCounted;
        p->_type = OT_NULL;
        p->_unVal.pRefCounted = nullptr;
        if (--r->_uiRef == 0) ReleaseObject(r);
      }
    }
  }
  SQCallInfo* ci() { return &_callsstack.back(); }
  // False (with "Native stack overflow" raised) when one more nested run or
  // native call would go past the limit.
  bool CanNestNative() {
    if (_ss->_cnesting < kMaxNativeCalls) return true;
    RaiseError("Native stack overflow");
    return false;
  }
  // One level of C nesting, counted in this thread (for suspend's checks) and
  // across threads (for the limit) while it lasts.
  struct NativeNesting {
    SQVM* v;
    explicit NativeNesting(SQVM* vm) : v(vm) {
      v->_nnativecalls++;
      v->_ss->_cnesting++;
    }
    ~NativeNesting() {
      v->_nnativecalls--;
      v->_ss->_cnesting--;
    }
  };
  SQInteger CurrentLine(const SQCallInfo& c) const;

  SQSharedState* _ss;
  std::vector<SQObjectPtr> _stack;
  // The highest top a frame may open with and still leave 64 slots spare
  // above it (the stack's size less 64).
  SQInteger _framelimit = 0;
  // In the order a frame keeps their saved values (prevstkbase, prevtop).
  SQInteger _stackbase = 0;
  SQInteger _top = 0;
  SQFrameStack _callsstack;
  std::vector<SQExceptionTrap> _etraps;
  SQObjectPtr _roottable;
  SQObjectPtr _lasterror;
  SQObjectPtr _errorhandler;
  SQObjectPtr _debughook_closure;
  SQDEBUGHOOK _debughook_native = nullptr;
  bool _debughook = false;
  SQOuter* _openouters = nullptr;
  SQInteger _nnativecalls = 0;
  SQInteger _nmetamethodscall = 0;
  bool _suspended = false;
  bool _suspended_root = false;
  SQInteger _suspended_target = -1;
  SQInteger _suspend_top = 0;
  SQUnsignedInteger _budget = 0;
  SQUnsignedInteger _budgetused = 0;
  SQBUDGETHOOK _budgethook = nullptr;
  bool _budgeterror = false;
  // Handed from ResumeGenerator to the run it starts.
  SQInteger _genreportbase = -1;
  // The error now unwinding was already shown by the error handler.
  bool _errorreported = false;
  SQUserPointer _foreignptr = nullptr;
  SQRELEASEHOOK _releasehook = nullptr;
  bool _isroot = false;
};

// While a script runs a thread, the thread spends the instruction budget of
// the VM that runs it, so that starting threads cannot take a script past the
// host's budget; the thread's own budget (one its host set) comes back after.
class SQBudgetLoan {
 public:
  SQBudgetLoan(SQVM* lender, SQVM* thread)
      : _lender(lender), _thread(thread), _ownbudget(thread->_budget), _ownused(thread->_budgetused) {
    if (!lender->_budget) return;
    SQUnsignedInteger left = lender->_budgetused < lender->_budget ? lender->_budget - lender->_budgetused : 0;
    thread->_budget = left ? left : 1;  // 0 would mean no limit at all
    thread->_budgetused = 0;
  }
  ~SQBudgetLoan() {
    // Once the thread has spent it all, the lender's next instruction raises
    // the error again, past any try of its own.
    if (_lender->_budget) _lender->_budgetused += _thread->_budgetused;
    _thread->_budget = _ownbudget;
    _thread->_budgetused = _ownused;
  }
  SQBudgetLoan(const SQBudgetLoan&) = delete;
  SQBudgetLoan& operator=(const SQBudgetLoan&) = delete;

 private:
  SQVM* _lender;
  SQVM* _thread;
  SQUnsignedInteger _ownbudget, _ownused;
};

// Compiles a script into a closure-ready function prototype (pushed by the API).
bool Compile(SQVM* vm, SQLEXREADFUNC rg, SQUserPointer up, const char* sourcename, SQObjectPtr& out,
             bool raiseerror, bool lineinfo);

// Number formatting shared by tostring and the error report.
void FormatFloat(char* buf, size_t size, SQFloat f);
