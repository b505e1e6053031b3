// The interpreter loop.
#include <cmath>

#include "sqarray.h"
#include "sqvm.h"

namespace {
// A lookup by a constant name keeps in its own instruction, in operand bytes
// it has no other use for, which node of the table's node array held the name
// the last time. A table holds a key in one node at most, so a node that still
// carries the name is the answer whatever happened since (a rehash, a removal,
// another table); a stale guess costs one compare. The bytes are a cache only:
// saving a function writes them as zero.
struct NodeHint {
  uint8_t* lo = nullptr;  // none: look the name up every time
  uint8_t* hi = nullptr;  // none: one byte, the first 256 nodes
  // The low byte is lo and the high byte is hi, so lo 0x2C with hi 0x01 gives node 300. It reads
  // lo unconditionally, so a hint without lo must be turned away first, as HintedNode does.
  size_t Get() const { return *lo | (hi ? (size_t)*hi << 8 : 0); }
  void Set(size_t i) {
    // An index too large for the bytes is dropped, not cut short, and the old hint stays. With one
    // byte, node 256 is not remembered and that name takes the full lookup each time.
    if (i >= (hi ? 0x10000u : 0x100u)) return;
    *lo = (uint8_t)i;
    if (hi) *hi = (uint8_t)(i >> 8);
  }
};
// Uses a2 and a3, low byte first, so it fits only an instruction that has neither as an operand,
// such as GETG. The const is cast away because the loop sees its code through a pointer to const
// while the hint is written in place.
inline NodeHint WideHint(const SQInstruction& i) {
  SQInstruction& m = const_cast<SQInstruction&>(i);
  return {&m.a2, &m.a3};
}
// For instructions that need a2 for a register and can spare only a3, such as GETK and SETG.
inline NodeHint NarrowHint(const SQInstruction& i) { return {&const_cast<SQInstruction&>(i).a3, nullptr}; }

// Tries the remembered node, then falls back to GetNode and moves the hint to where the key turned
// up. Null means the key is not in the table; such a miss leaves the hint as it was.
__attribute__((always_inline)) inline SQTable::Node* HintedNode(const SQTable* t, const SQObject& key, NodeHint hint) {
  // The check below compares string pointers, so a key of another type has no use for the hint.
  if (!hint.lo || key._type != OT_STRING) return t->GetNode(key);
  size_t h = hint.Get();
  // The hint may have been written for a larger table, so it is checked against this one before it
  // becomes an index.
  if ((SQInteger)h < t->_numofnodes) {
    SQTable::Node* n = &t->_nodes[h];
    // Only the same string object counts as a hit; the characters are not compared here.
    if (n->key._type == OT_STRING && n->key._unVal.pString == key._unVal.pString) return n;
  }
  SQTable::Node* n = t->GetNode(key);
  if (n) hint.Set((size_t)(n - t->_nodes));
  return n;
}

// The field of an instance named `key`, or null when it is not a field.
__attribute__((always_inline)) inline SQObjectPtr* InstanceField(SQInstance* in, const SQObject& key,
                                                                  NodeHint hint = {}) {
  // A class's _members table maps each name to an integer that holds an index and the kMemberField
  // bit. All instances of the class share the table, so a hint learned from one instance serves
  // the others.
  SQTable::Node* n = HintedNode(in->Class()->_members, key, hint);
  // A method lives in the class and is shared by its instances. Handing out its slot would let an
  // assignment to one instance change them all, so callers get null and take the general path.
  if (!n || !(n->val._unVal.nInteger & kMemberField)) return nullptr;
  return &in->_values[(size_t)MemberIndex(n->val._unVal.nInteger)];
}
}  // namespace

// Runs a generator until its next yield or its return and puts the value in dest. Only a suspended
// generator gets through; the other two states raise an error without touching it.
bool SQVM::ResumeGenerator(SQGenerator* gen, SQObjectPtr& dest, SQInteger reportbase) {
  if (gen->_state == SQGenerator::eDead) {
    RaiseError("resuming dead generator");
    return false;
  }
  if (gen->_state == SQGenerator::eRunning) {
    RaiseError("resuming active generator");
    return false;
  }
  SQObjectPtr g = MakeObj(OT_GENERATOR, gen);
  // Execute has no parameter for this, so it travels in a member. Run takes it and sets it back to
  // -1 before it does anything else, so it must be set right before the call.
  _genreportbase = reportbase;
  // The generator's registers go in at _top, above those of the frame that resumes it. Error
  // reporting is passed as off here; Run turns it on when the report base handed over is not
  // negative.
  return Execute(g, 0, _top, dest, false, ET_RESUME_GENERATOR);
}

// Does one step of a foreach. The caller keeps iter between steps without looking into it: for
// most containers it is the next position, for a _nexti container the last key. False means an
// error was raised; the end of the loop is true with exhausted set.
bool SQVM::FOREACH(SQObjectPtr& container, SQObjectPtr& iter, SQObjectPtr& key, SQObjectPtr& val, bool& exhausted,
                   SQInteger reportbase) {
  // An iterator that is not an integer, such as the null of a fresh loop, starts at position 0.
  SQInteger idx = iter._type == OT_INTEGER ? iter._unVal.nInteger : 0;
  SQInteger r;
  exhausted = false;
  switch (container._type) {
    // Each Next answers with the position it read, or a negative number at the end, and the tail
    // of this function stores that position plus one. If Next is asked from 2 and answers 4, the
    // following step asks from 5.
    case OT_TABLE: r = container._unVal.pTable->Next(idx, key, val); break;
    case OT_ARRAY: r = container._unVal.pArray->Next(idx, key, val); break;
    case OT_CLASS: r = container._unVal.pClass->Next(idx, key, val); break;
    case OT_STRING: {
      SQString* s = container._unVal.pString;
      if (idx >= 0 && idx < s->_len) {
        key = idx;
        // Going through unsigned char keeps bytes above 127 positive: byte 0xE9 gives 233, not
        // -23.
        val = (SQInteger)(unsigned char)s->_val[idx];
        r = idx;
      } else {
        r = -1;
      }
      break;
    }
    case OT_INSTANCE:
    case OT_USERDATA: {
      SQObjectPtr mm;
      if (GetDelegateMeta(container, MT_NEXTI, mm)) {
        // The metamethod gets the container and the previous key and answers with the next key, or
        // null when there are no more. Copies are used because the call can move the stack that
        // the arguments may point into.
        SQObjectPtr c = container, it = iter, k;
        Push(c);
        Push(it);
        if (!CallMetaMethod(mm, 2, k)) return false;
        if (k._type == OT_NULL) {
          exhausted = true;
          return true;
        }
        SQObjectPtr v;
        // The value is fetched with the key that _nexti returned, so a key the container cannot be
        // read with ends the loop in an error.
        if (!Get(c, k, v, false, false)) {
          RaiseError("_nexti returned an invalid idx");
          return false;
        }
        // The key itself is kept as the iterator, since the next _nexti call wants it back; the
        // integer position plays no part for these containers.
        iter = k;
        key = k;
        val = v;
        return true;
      }
      // An instance always has its class to ask; plain userdata may have no delegate at all.
      if (container._type == OT_INSTANCE || container._unVal.pUserData->_delegate)
        RaiseError("_nexti failed");
      else
        RaiseError("cannot iterate %s", GetTypeName(container._type));
      return false;
    }
    case OT_GENERATOR: {
      SQGenerator* g = container._unVal.pGenerator;
      // Looping over a finished generator is an empty loop here, while ResumeGenerator would raise
      // an error for it.
      if (g->_state == SQGenerator::eDead) {
        exhausted = true;
        return true;
      }
      SQObjectPtr c = container, v;
      if (!ResumeGenerator(g, v, reportbase)) return false;
      // The resume may have ended in a return instead of a yield. The generator is then dead and
      // the returned value in v is dropped: a loop sees only yielded values.
      if (g->_state == SQGenerator::eDead) {
        exhausted = true;
        return true;
      }
      // The keys of a generator loop are a running count, 0, 1, 2 and so on, carried in iter.
      key = idx;
      val = v;
      iter = (SQInteger)(idx + 1);
      return true;
    }
    default: RaiseError("cannot iterate %s", GetTypeName(container._type)); return false;
  }
  if (r < 0) {
    exhausted = true;
    return true;
  }
  // Shared by the containers that set r; the _nexti and generator cases have stored their own
  // iterator and returned.
  iter = (SQInteger)(r + 1);
  return true;
}

// A register of the running frame. The reference points into _stack, so it holds only until
// something runs that can grow the stack; after that, RELOAD and take it again.
#define R(x) stk[(x)]

namespace {
// Where an instance keeps the member `key` (field or shared method), or null.
__attribute__((always_inline)) inline const SQObjectPtr* InstanceSlot(SQInstance* in, const SQObject& key,
                                                                       NodeHint hint) {
  SQClass* cl = in->Class();
  SQTable::Node* n = HintedNode(cl->_members, key, hint);
  if (!n) return nullptr;
  SQInteger m = n->val._unVal.nInteger;
  // The flag bit chooses the store: the instance's own _values for a field, the class's _methods
  // for a shared method. The index is meaningful only within the store chosen.
  return (m & kMemberField) ? &in->_values[(size_t)MemberIndex(m)] : &cl->_methods[(size_t)MemberIndex(m)].val;
}

// The value of `key` read straight from a table's own slots or an instance's
// members, when that needs no delegate, metamethod or weak-reference unwrap;
// null sends the lookup down the general path.
__attribute__((always_inline)) inline const SQObjectPtr* DirectMember(const SQObject& self, const SQObject& key,
                                                                       NodeHint hint) {
  const SQObjectPtr* v = nullptr;
  if (self._type == OT_TABLE) {
    // A missing key is not the end of the search: the null that results makes the caller run Get,
    // which can ask a delegate or metamethod.
    SQTable::Node* n = HintedNode(self._unVal.pTable, key, hint);
    if (n) v = &n->val;
  } else if (self._type == OT_INSTANCE) {
    v = InstanceSlot(self._unVal.pInstance, key, hint);
  }
  // A weak reference has to be unwrapped before a script sees it, so it is left to the general
  // path.
  return v && v->_type != OT_WEAKREF ? v : nullptr;
}

// The member named `name` when it sits in the node `h` of the table or class
// where the last lookup found it, read without a delegate, metamethod or weak
// reference; null leaves the lookup to the general path, which also moves the
// hint.
__attribute__((always_inline)) inline const SQObjectPtr* HintedMember(const SQObject& self, const SQObject& name,
                                                                       size_t h) {
  // Tests one node and does no search, which keeps it small enough for the first try of GETK and
  // GETG. It never writes the hint; DirectMember, tried next, does that through HintedNode.
  if (name._type != OT_STRING) return nullptr;
  const SQObjectPtr* v;
  if (self._type == OT_TABLE) {
    const SQTable* t = self._unVal.pTable;
    // The node number may come from another table altogether, so it must be checked against this
    // one's size.
    if ((SQInteger)h >= t->_numofnodes) return nullptr;
    const SQTable::Node* n = &t->_nodes[h];
    // The value bits alone do not settle it: a key of another type, such as an integer, could hold
    // the same bits as the string's address. Hence the type test too.
    if (n->key._unVal.pRefCounted != name._unVal.pRefCounted || n->key._type != OT_STRING) return nullptr;
    v = &n->val;
  } else if (self._type == OT_INSTANCE) {
    SQInstance* in = self._unVal.pInstance;
    SQClass* cl = in->Class();
    const SQTable* t = cl->_members;
    if ((SQInteger)h >= t->_numofnodes) return nullptr;
    const SQTable::Node* n = &t->_nodes[h];
    if (n->key._unVal.pRefCounted != name._unVal.pRefCounted || n->key._type != OT_STRING) return nullptr;
    SQInteger m = n->val._unVal.nInteger;
    v = (m & kMemberField) ? &in->_values[(size_t)MemberIndex(m)] : &cl->_methods[(size_t)MemberIndex(m)].val;
  } else {
    return nullptr;
  }
  return v->_type != OT_WEAKREF ? v : nullptr;
}

// Walks from c up through its bases, so a class derived from the tagged one also passes. A null
// class gives false.
bool HasTypeTag(SQClass* c, SQUserPointer tag) {
  for (; c; c = c->Base())
    if (c->_typetag == tag) return true;
  return false;
}

// The native integer indexer that `_get`/`_set` of this instance offers for
// `key`, or null when the general path must run (a member named by the
// integer, another class's metamethod, an instance without its pointer).
__attribute__((always_inline)) inline SQNativeClosure* IntIndexer(SQInstance* in, SQMetaMethod mm,
                                                                    const SQObject& key) {
  SQClass* cl = in->Class();
  const SQObjectPtr& m = cl->_metamethods[mm];
  // The indexer works on the raw user pointer, so both a native metamethod and a non-null pointer
  // are needed.
  if (m._type != OT_NATIVECLOSURE || !in->_userpointer) return nullptr;
  SQNativeClosure* nc = m._unVal.pNativeClosure;
  // A native metamethod may offer a reader, a writer, both or neither; only the one that matches
  // mm counts.
  if (!(mm == MT_GET ? (void*)nc->_intget : (void*)nc->_intset)) return nullptr;
  // A member whose name is this integer wins over the metamethod, and _othernames spares the
  // lookup when the class has none of that kind. The tag test ties the user pointer to the class
  // the indexer was made for.
  if ((cl->_othernames && cl->_members->GetNode(key)) || !HasTypeTag(cl, nc->_indextag)) return nullptr;
  return nc;
}

// A number or bool result over a register. A register seldom holds a
// reference, so only its type is read before the stores; the general
// assignment takes the rest.
__attribute__((always_inline)) inline void StorePlain(SQObjectPtr& d, SQObjectType t, SQUnsignedInteger bits) {
  if (__builtin_expect(ISREFCOUNTED(d._type), 0)) {
    d.SetScalar(t, bits);
    return;
  }
  // Nothing has to be released or counted here: the old content was no reference and the new one
  // is a plain number or bool.
  d._type = t;
  d._unVal.pUserPointer = (SQUserPointer)(uintptr_t)bits;
}
// The overloads pick the script type from the C++ type of the value. COMPARE relies on this: `c <
// 0` is stored as a bool, while a plain `c` is stored as an integer.
__attribute__((always_inline)) inline void StoreResult(SQObjectPtr& d, SQInteger v) {
  StorePlain(d, OT_INTEGER, (SQUnsignedInteger)v);
}
__attribute__((always_inline)) inline void StoreResult(SQObjectPtr& d, bool v) { StorePlain(d, OT_BOOL, v ? 1 : 0); }
__attribute__((always_inline)) inline void StoreResult(SQObjectPtr& d, SQFloat v) {
  SQUnsignedInteger bits;
  // Copies the bit pattern, with no numeric conversion. It takes sizeof bits from v, so SQFloat
  // must be as wide as SQUnsignedInteger.
  memcpy(&bits, &v, sizeof bits);
  StorePlain(d, OT_FLOAT, bits);
}

// For each comparison JCMP encodes (< <= > >= == !=), the three-way results
// that make it hold: bit 0 for "less", bit 1 for "equal", bit 2 for "greater".
const uint8_t kHoldsFor[8] = {1, 3, 4, 6, 2, 5, 0, 0};
}  // namespace
// Frames and the stack may move whenever control leaves the loop.
#define RELOAD()                                       \
  do {                                                 \
    ci = &_callsstack.back();                          \
    stk = _stack.data() + _stackbase;                  \
    ip = ci->ip;                                       \
  } while (0)
// The frame's resume point lives in a local; frames see it once saved.
#define SAVE() (ci->ip = ip)
// Leaves for the error handling; _lasterror must be set by then. It writes to the topmost frame
// instead of through ci, because a call made on the way may have moved the frames and left ci
// pointing at old memory.
#define THROW()                                        \
  do {                                                 \
    _callsstack.back().ip = ip;                        \
    goto exception_trap;                               \
  } while (0)
// The running instruction: ip already points past it.
#define I (ip[-1])
// The right operand of binary operators is a literal when a3 is set.
#define RB() (I.a3 ? ci->literals[I.a2] : R(I.a2))
// The same where a literal is the rare case (arithmetic: integer constants
// ride in the instruction instead).
#define RB_MOSTLY_REG() (__builtin_expect(I.a3 != 0, 0) ? ci->literals[I.a2] : R(I.a2))
// Past a handler's fast path the operands are decoded afresh: kept from
// above, their addresses would live across the slow path's calls and push the
// fast path's own registers to the stack.
#define REDECODE() asm("" : "+r"(ip))
// Threaded dispatch: every handler jumps straight to the next one. Under an
// instruction budget every entry of the table leads through the count first.
// A computed goto runs no destructors: a handler closes the block of its
// temporaries before it dispatches (or leaves through `continue`).
#define DISPATCH()                                      \
  do {                                                  \
    ++ip;                                               \
    goto* dispatch[ip[-1].op];                          \
  } while (0)

bool SQVM::Execute(const SQObjectPtr& closure, SQInteger nargs, SQInteger stackbase, SQObjectPtr& outres,
                   bool raiseerror, ExecType et) {
  return Run(closure, nargs, stackbase, outres, raiseerror, et);
}

// Asked when the count has passed the budget. False lets the script go on with a fresh count; true
// makes the loop raise an error that no trap can catch. Without a hook the answer is always true.
bool SQVM::BudgetSpent() {
  // The host may grant another budget of the same size; the count starts over.
  if (_budgethook && _budgethook(this)) {
    _budgetused = 0;
    return false;
  }
  return true;
}

// Decides what becomes of _lasterror. If this run has a trap, the frames above it are dropped, the
// frame is set to continue at the handler, and true tells the loop to go on. Otherwise all frames
// of this run are left and false passes the error to the caller.
bool SQVM::HandleError(size_t trapsbase, size_t cibase, bool raiseerror, size_t reportbase) {
  // Kept aside because the error handler and the leaving of frames may change _lasterror.
  SQObjectPtr currerror = _lasterror;
  // Traps at or below trapsbase belong to runs further out, which handle the error themselves once
  // this one returns false. A spent budget ignores all traps, or a script could catch it and carry
  // on.
  bool hastrap = _etraps.size() > trapsbase && !_budgeterror;
  // For a resumed generator, reportbase is lower than trapsbase when the resuming run has a trap
  // open. With reportbase 2, trapsbase 3 and three traps, hastrap is false but caughtabove is
  // true: the error leaves this run unreported because it will be caught above.
  bool caughtabove = _etraps.size() > reportbase && !_budgeterror;
  bool reported = _errorreported;
  // The mark covers one error only, so it is cleared at once; otherwise the next error would go
  // unreported too.
  _errorreported = false;
  // Must come before any frame is left, so that the handler still finds the call stack as it was
  // at the error. A caught error is reported only when _notifyallexceptions asks for it.
  if (raiseerror && !reported && (!caughtabove || _ss->_notifyallexceptions)) CallErrorHandler(currerror);
  if (hastrap) {
    // cidepth is the number of frames there were when the trap was set, its own frame included, so
    // only frames opened since are left.
    SQExceptionTrap t = _etraps.back();
    while ((SQInteger)_callsstack.size() > t.cidepth) LeaveFrame();
    _etraps.pop_back();
    // The trap may lie in the same frame but with another stack top, so both values go back to
    // what PUSHTRAP recorded.
    _stackbase = t.stackbase;
    _top = t.stacksize;
    SQCallInfo& c = _callsstack.back();
    // The frame's count must stay in step with _etraps; POPTRAP and YIELD pop as many as it says.
    c.ntraps--;
    // Only the frame is changed here; the loop's local position follows with the RELOAD after this
    // returns.
    c.ip = t.ip;
    _stack[(size_t)(_stackbase + t.target)] = currerror;
    return true;
  }
  while (_callsstack.size() > cibase) LeaveFrame();
  // Leaving the frames may have disturbed it, and the caller of this run looks here for the error.
  _lasterror = currerror;
  // The mark stays up until the outermost run has ended, so that every run in between also passes
  // its traps by.
  if (cibase == 0) _budgeterror = false;
  return false;
}

// Opens or restores a frame according to et, then executes instructions until that frame returns,
// yields or is suspended, with the result in outres. Script calls made inside do not nest in C++;
// they push frames that this same loop runs. False means the error is in _lasterror.
bool SQVM::Run(const SQObjectPtr& closure_, SQInteger nargs, SQInteger stackbase, SQObjectPtr& outres,
               bool raiseerror, ExecType et) {
  // Taken before a frame is opened or a generator's traps are put back, so everything above this
  // mark belongs to this run.
  size_t trapsbase = _etraps.size();
  size_t reportbase = trapsbase;
  bool sharedreport = false;
  if (__builtin_expect(_genreportbase >= 0, 0)) {
    reportbase = (size_t)_genreportbase;
    // The resuming frame's run shows nothing more for an error this run let through.
    sharedreport = et == ET_RESUME_GENERATOR;
    // The report has to be made from here, while the generator's frames are still on the call
    // stack; the resuming run would come too late for that.
    if (sharedreport) raiseerror = true;
    // Cleared before any way out, so that no other run takes it for its own.
    _genreportbase = -1;
  }
  // Comes before a frame is opened, so a refusal has nothing to undo.
  if (!CanNestNative()) return false;
  NativeNesting nesting(this);
  // The frames below this mark belong to others; HandleError leaves frames down to it and no
  // further.
  size_t cibase = _callsstack.size();
  switch (et) {
    case ET_CALL: {
      // Every caller holds its own reference to the closure; once the frame
      // is open, the frame holds one too.
      SQClosure* c = closure_._unVal.pClosure;
      if (c->Proto()->_bgenerator) {
        // Calling a generator function builds the generator without running it.
        SQObjectPtr closure = closure_;
        SQInteger oldtop = _top;
        // Opens an ordinary frame just to have arguments, defaults and position set up; that state
        // is then copied into the generator and the frame is thrown away.
        if (!StartCall(c, -1, nargs, stackbase, false)) return false;
        SQGenerator* g = SQGenerator::Create(_ss, closure);
        SQObjectPtr gobj = MakeObj(OT_GENERATOR, g);
        SQCallInfo& nci = _callsstack.back();
        // Must be copied before LeaveFrame closes the frame. The slots from the frame's base up to
        // _top are all a generator needs to start later at any other place on the stack.
        g->_stack.assign(_stack.begin() + stackbase, _stack.begin() + _top);
        g->_ci.ip = nci.ip;
        g->_ci.literals = nci.literals;
        g->_ci.closure = nci.closure;
        LeaveFrame();
        _top = oldtop;
        outres = gobj;
        return true;
      }
      if (!StartCall(c, -1, nargs, stackbase, false)) return false;
      // Tells RETURN to leave this run with the result, instead of going on in the frame below,
      // which belongs to another run.
      _callsstack.back().root = true;
      if (_debughook) CallDebugHook('c');
      break;
    }
    case ET_RESUME_GENERATOR: {
      SQObjectPtr closure = closure_;
      SQGenerator* g = closure._unVal.pGenerator;
      SQInteger size = (SQInteger)g->_stack.size();
      SQInteger newbase = stackbase;
      // Asks for the saved registers plus 64 slots to spare: base 100 and 20 registers need 184.
      // It comes before anything is moved, so on failure the generator is still whole and
      // suspended.
      if (newbase + size + 64 > (SQInteger)_stack.size() && !GrowStack(newbase + size + 64)) {
        RaiseError("stack overflow");
        return false;
      }
      // The registers are moved, not copied: while the generator runs they live on the stack, and
      // YIELD moves them back. The base may differ from one resume to the next.
      for (SQInteger i = 0; i < size; i++) _stack[(size_t)(newbase + i)] = std::move(g->_stack[(size_t)i]);
      g->_stack.clear();
      SQCallInfo nci = g->_ci;
      // The saved frame knows nothing of who resumes it now, so the way back is filled in afresh
      // each time.
      nci.prevstkbase = _stackbase;
      nci.prevtop = _top;
      nci.root = true;
      // No register of a script frame receives the value; yield and return hand it over in outres.
      nci.target = -1;
      // YIELD finds its generator through the frame. The saved copy holds null there.
      nci.generator = g;
      // Has to be read before the list is cleared below, and must equal the number of traps
      // pushed.
      nci.ntraps = (SQInteger)g->_etraps.size();
      _callsstack.push_back(std::move(nci));
      for (auto& t : g->_etraps) {
        SQExceptionTrap nt = t;
        nt.stackbase = newbase;
        // Counted after the push, so the generator's own frame is included and stays when one of
        // these traps catches.
        nt.cidepth = (SQInteger)_callsstack.size();
        _etraps.push_back(nt);
      }
      g->_etraps.clear();
      _stackbase = newbase;
      _top = newbase + size;
      // From here on ResumeGenerator refuses this generator, so its body cannot resume itself.
      g->_state = SQGenerator::eRunning;
      break;
    }
    case ET_RESUME_VM:
    case ET_RESUME_THROW_VM:
      // A suspended VM still has its frames and traps in place, so no frame is opened. With all
      // marks at zero the whole call stack belongs to this run, and an uncaught error leaves every
      // frame.
      trapsbase = 0;
      reportbase = 0;
      cibase = 0;
      _suspended = false;
      break;
  }
  // The loop works on local copies of the frame, the register base and the position. Whatever can
  // call out needs SAVE before it and RELOAD after it, or the copies and the members drift apart.
  SQCallInfo* ci = &_callsstack.back();
  SQObjectPtr* stk = _stack.data() + _stackbase;
  const SQInstruction* ip = ci->ip;
  // A budget set while this call runs applies from the next call on.
  static void* const kDispatch[] = {
#define SQ_OP_LABEL(name) &&L_OP_##name,
      SQ_OPCODES(SQ_OP_LABEL)
#undef SQ_OP_LABEL
  };
  // Every opcode leads to the same label, which counts the instruction and then goes on through
  // kDispatch. Both tables come from SQ_OPCODES, so they have one entry for each opcode in the
  // same order.
  static void* const kCounted[] = {
#define SQ_OP_COUNTED(name) &&L_COUNTED,
      SQ_OPCODES(SQ_OP_COUNTED)
#undef SQ_OP_COUNTED
  };
  void* const* const dispatch = _budget != 0 ? kCounted : kDispatch;
  // The VM is woken with an error already in _lasterror. It is handled as if thrown at the saved
  // position, before any instruction runs.
  if (et == ET_RESUME_THROW_VM) {
    if (!HandleError(trapsbase, cibase, raiseerror, reportbase)) {
      _errorreported = sharedreport;
      return false;
    }
    RELOAD();
  }

  // Goes round again only after a C++ exception: the handler below turns it into a script error,
  // and this loop enters the try block anew.
  for (;;) {
  try {
  for (;;) {
    // Handlers that end in `continue` come through here and are counted here; those that end in
    // DISPATCH are counted at L_COUNTED. Each instruction goes one way or the other, so none
    // counts twice. A count starting at 0 with budget 1000 lets 1000 instructions run and asks at
    // the next.
    if (_budget && ++_budgetused > _budget && BudgetSpent()) {
    budget_exhausted:
      _budgeterror = true;
      RaiseError("instruction budget exhausted");
      THROW();
    }
    {
    ++ip;
    // Never entered from above: the label inside is reached only through the kCounted table, and
    // the normal path goes on to the switch.
    if (false) {
    L_COUNTED:
      if (++_budgetused > _budget && BudgetSpent()) goto budget_exhausted;
      // Must go through kDispatch whatever table is in use; the counting table would lead straight
      // back here.
      goto* kDispatch[I.op];
    }
    switch (I.op) {
      case OP_LINE: L_OP_LINE:
        // The hook may run code that moves the stack or the frames, hence the save before and the
        // reload after.
        SAVE();
        if (_debughook) CallDebugHook('l', I.a1);
        RELOAD();
        continue;
      case OP_LOAD: L_OP_LOAD: R(I.a0) = ci->literals[I.a1]; DISPATCH();
      case OP_LOADINT: L_OP_LOADINT: R(I.a0) = (SQInteger)I.a1; DISPATCH();
      case OP_LOADFLOAT: L_OP_LOADFLOAT: {
        SQFloat f;
        // The instruction carries the bit pattern of the float in a1, so it is copied as bits and
        // not converted.
        memcpy(&f, &I.a1, sizeof f);
        R(I.a0) = f;
        DISPATCH();
      }
      case OP_LOADNULLS: L_OP_LOADNULLS:
        for (int32_t n = 0; n < I.a1; n++) R(I.a0 + n).Null();
        DISPATCH();
      case OP_LOADBOOL: L_OP_LOADBOOL: R(I.a0) = (bool)(I.a1 != 0); DISPATCH();
      case OP_LOADROOT: L_OP_LOADROOT: {
        R(I.a0) = ci->closure._unVal.pClosure->Root(_roottable);
        DISPATCH();
      }
      case OP_LOADCALLEE: L_OP_LOADCALLEE: R(I.a0) = ci->closure; DISPATCH();
      case OP_MOVE: L_OP_MOVE: R(I.a0) = R(I.a1); DISPATCH();
      case OP_GET: L_OP_GET: {
        // An integer into an array or a native byte buffer first; the operands
        // are looked up again below, so that nothing from here stays live
        // across the general path.
        if (__builtin_expect(R(I.a2)._type == OT_INTEGER, 1)) {
          const SQObjectPtr& self = R(I.a1);
          SQInteger n = R(I.a2)._unVal.nInteger;
          if (self._type == OT_ARRAY) {
            SQArray* a = self._unVal.pArray;
            // A negative index compares as a huge unsigned one.
            if ((SQUnsignedInteger)n < (SQUnsignedInteger)a->Size()) {
              const SQObjectPtr& v = a->_values[(size_t)n];
              // An element that is a weak reference must be unwrapped first, which Get does.
              if (v._type != OT_WEAKREF) {
                R(I.a0) = v;
                DISPATCH();
              }
            }
          } else if (self._type == OT_INSTANCE) {
            SQInstance* in = self._unVal.pInstance;
            SQInteger v;
            if (SQNativeClosure* nc = IntIndexer(in, MT_GET, R(I.a2))) {
              // The indexer may decline, for instance by returning false for an index it does not
              // take; nothing is stored then and Get settles the matter.
              if (nc->_intget(in->_userpointer, n, &v)) {
                StoreResult(R(I.a0), v);
                DISPATCH();
              }
            }
          }
        }
        // The instruction's operands are decoded afresh from here on: the
        // address of the instruction, kept from above, would live across the
        // calls below and push the fast paths' registers to the stack.
        asm("" : "+r"(ip));
        if (R(I.a1)._type == OT_TABLE) {
          // Found in the table itself: no delegate or metamethod to ask.
          const SQTable::Node* n = R(I.a1)._unVal.pTable->GetNode(R(I.a2));
          if (n && n->val._type != OT_WEAKREF) {
            R(I.a0) = n->val;
            DISPATCH();
          }
        }
        // The result waits in a local: Get may run a metamethod that moves the stack, so the
        // target register is looked up only after RELOAD.
        SQObjectPtr tmp;
        SAVE();
        if (!Get(R(I.a1), R(I.a2), tmp, false)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_GETK: L_OP_GETK: {
        const SQObjectPtr& self = R(I.a2);
        const SQObjectPtr& key = ci->literals[I.a1];
        // Two tries before the general path. The first looks at the hinted node only; the second
        // does a full lookup in the table or class and leaves the new node in a3 for next time.
        if (const SQObjectPtr* v = HintedMember(self, key, I.a3)) {
          R(I.a0) = *v;
          DISPATCH();
        }
        if (const SQObjectPtr* v = DirectMember(self, key, NarrowHint(I))) {
          R(I.a0) = *v;
          DISPATCH();
        }
        SQObjectPtr tmp;
        SAVE();
        if (!Get(self, key, tmp, false)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_PREPCALLK: L_OP_PREPCALLK:
        // Lays out a method call: the object goes into a0 + 1 as `this`, then GETK loads the
        // function into a0, which is the order CALL expects. The object is copied first because
        // loading the function may overwrite its register when a0 and a2 are the same.
        R(I.a0 + 1) = R(I.a2);
        goto L_OP_GETK;
      case OP_PREPCALLG: L_OP_PREPCALLG:
        // The same layout for a call by bare name: the current `this` is passed on, and GETG finds
        // the function.
        R(I.a0 + 1) = R(0);
        goto L_OP_GETG;
      case OP_SET: L_OP_SET: {
        // As GET: an integer into an array or a native byte buffer first.
        if (__builtin_expect(R(I.a2)._type == OT_INTEGER, 1)) {
          const SQObjectPtr& self = R(I.a1);
          SQInteger n = R(I.a2)._unVal.nInteger;
          if (self._type == OT_ARRAY) {
            SQArray* a = self._unVal.pArray;
            if ((SQUnsignedInteger)n < (SQUnsignedInteger)a->Size()) {
              a->_values[(size_t)n] = R(I.a3);
              // kNoReg in a0 means that nobody uses the value of the assignment expression.
              if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
              DISPATCH();
            }
          } else if (self._type == OT_INSTANCE && R(I.a3)._type == OT_INTEGER) {
            SQInstance* in = self._unVal.pInstance;
            // Only an integer value gets here, because the native writer takes nothing else; other
            // values go through Set and the full metamethod.
            if (SQNativeClosure* nc = IntIndexer(in, MT_SET, R(I.a2))) {
              if (nc->_intset(in->_userpointer, n, R(I.a3)._unVal.nInteger)) {
                if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
                DISPATCH();
              }
            }
          }
        }
        SAVE();
        if (!Set(R(I.a1), R(I.a2), R(I.a3))) THROW();
        RELOAD();
        // The value is read from its register again after RELOAD, as Set may have moved the stack.
        if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
        DISPATCH();
      }
      case OP_SETK: L_OP_SETK: {
        const SQObjectPtr& self = R(I.a2);
        const SQObjectPtr& key = ci->literals[I.a1];
        if (self._type == OT_TABLE) {
          // No hint here: a0, a2 and a3 all name registers, so the instruction has no byte left to
          // keep one in.
          SQTable::Node* n = self._unVal.pTable->GetNode(key);
          if (n) {
            n->val = R(I.a3);
            if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
            DISPATCH();
          }
        } else if (self._type == OT_INSTANCE) {
          // Only a field of the instance is written directly. A method name gives null and leaves
          // the decision to Set.
          SQObjectPtr* slot = InstanceField(self._unVal.pInstance, key);
          if (slot) {
            *slot = R(I.a3);
            if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
            DISPATCH();
          }
        }
        SAVE();
        if (!Set(self, key, R(I.a3))) THROW();
        RELOAD();
        if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
        DISPATCH();
      }
      case OP_NEWSLOT: L_OP_NEWSLOT: {
        // A table without a delegate has no _newslot to ask.
        const SQObjectPtr& self = R(I.a1);
        // A null key is also left to the general NewSlot, as are classes, instances and tables
        // with a delegate.
        if (self._type == OT_TABLE && !self._unVal.pTable->_delegate && R(I.a2)._type != OT_NULL) {
          self._unVal.pTable->NewSlot(R(I.a2), R(I.a3));
          if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
          DISPATCH();
        }
      }
        SAVE();
        if (!NewSlot(R(I.a1), R(I.a2), R(I.a3), false)) THROW();
        RELOAD();
        if (I.a0 != kNoReg) R(I.a0) = R(I.a3);
        DISPATCH();
      case OP_NEWSLOTA: L_OP_NEWSLOTA: {
        SQObjectPtr attrs;
        // Here a0 is an input, the register with the attributes, and not a place for the result.
        if (I.a0 != kNoReg) attrs = R(I.a0);
        // a1 packs two things: the object's register in the low byte and the static flag in bit
        // 16. 0x10005 means register 5, static.
        bool bstatic = (I.a1 >> 16) & 1;
        SAVE();
        if (!NewSlotA(R(I.a1 & 0xFF), R(I.a2), R(I.a3), attrs, bstatic, false)) THROW();
        RELOAD();
        continue;
      }
      case OP_GETG: L_OP_GETG: {
        // Names are sought in `this` first and then in the root table. The two operand bytes are
        // joined in the same order as WideHint writes them.
        if (const SQObjectPtr* v = HintedMember(R(0), ci->literals[I.a1], (size_t)I.a2 | ((size_t)I.a3 << 8))) {
          R(I.a0) = *v;
          DISPATCH();
        }
        const SQObjectPtr& key = ci->literals[I.a1];
        const SQObjectPtr& self = R(0);
        if (const SQObjectPtr* v = DirectMember(self, key, WideHint(I))) {
          R(I.a0) = *v;
          DISPATCH();
        }
        SQObjectPtr tmp;
        // A metamethod run by Get may grow the stack and move it: `self` points
        // into the old one afterwards, so keep what is needed of it now.
        const SQObjectType selfType = self._type;
        SAVE();
        if (Get(self, key, tmp, false, false)) {
          RELOAD();
          R(I.a0) = std::move(tmp);
          continue;
        }
        // Not found in `this`, but the failed Get may have moved things, so the position is
        // renewed before the closure is read. The key is still good: it refers to the function's
        // literals and not to the stack.
        RELOAD();
        // For a `this` that has no slots of its own to search, whatever error Get left is dropped
        // before the root table is tried.
        if (_lasterror._type != OT_NULL && selfType != OT_TABLE && selfType != OT_INSTANCE) _lasterror.Null();
        SQObjectPtr root = ci->closure._unVal.pClosure->Root(_roottable);
        SAVE();
        if (Get(root, key, tmp, false, false)) {
          RELOAD();
          R(I.a0) = std::move(tmp);
          continue;
        }
        RaiseIdxError(key);
        THROW();
      }
      case OP_SETG: L_OP_SETG: {
        {
          const SQObjectPtr& self = R(0);
          const SQObjectPtr& k = ci->literals[I.a1];
          SQObjectPtr* slot = nullptr;
          if (self._type == OT_INSTANCE && k._type == OT_STRING) {
            // A field of this, where the last assignment found it.
            SQInstance* in = self._unVal.pInstance;
            const SQTable* t = in->Class()->_members;
            // a3 holds the hint here, as a2 is taken by the value. The test is the one
            // HintedMember makes, with the extra demand that the member is a field.
            if ((SQInteger)I.a3 < t->_numofnodes) {
              const SQTable::Node* n = &t->_nodes[I.a3];
              if (n->key._unVal.pRefCounted == k._unVal.pRefCounted && n->key._type == OT_STRING &&
                  (n->val._unVal.nInteger & kMemberField))
                slot = &in->_values[(size_t)MemberIndex(n->val._unVal.nInteger)];
            }
          }
          // Nothing to do when the hinted node was right. The other branches do a full lookup and
          // move the hint.
          if (slot) {
          } else if (self._type == OT_TABLE) {
            SQTable::Node* n = HintedNode(self._unVal.pTable, k, NarrowHint(I));
            if (n) slot = &n->val;
          } else if (self._type == OT_INSTANCE) {
            slot = InstanceField(self._unVal.pInstance, k, NarrowHint(I));
          }
          if (slot) {
            *slot = R(I.a2);
            if (I.a0 != kNoReg) R(I.a0) = R(I.a2);
            DISPATCH();
          }
        }
        // The steps below can run script code that moves the stack, so key, value and `this` are
        // held in locals. They try, in order, the object's own slots, a table's delegate, the _set
        // metamethod and the root table.
        SQObjectPtr key = ci->literals[I.a1];
        SQObjectPtr val = R(I.a2);
        SQObjectPtr self = R(0);
        SQObjectPtr tmp;
        bool done = false;
        // Every way out below reloads the frame's position.
        SAVE();
        if (self._type == OT_TABLE && self._unVal.pTable->Set(key, val)) done = true;
        else if (self._type == OT_INSTANCE && self._unVal.pInstance->Set(key, val)) done = true;
        else if (self._type == OT_CLASS && self._unVal.pClass->_members->GetNode(key)) done = Set(self, key, val);
        if (!done && self._type == OT_TABLE && self._unVal.pTable->_delegate) {
          // The delegate takes it when it has the slot, as for any table.
          SQObjectPtr d = MakeObj(OT_TABLE, self._unVal.pTable->_delegate);
          // A delegate without the slot is no error at this point, so a failed try must leave no
          // trace in _lasterror.
          SQObjectPtr saved = _lasterror;
          SAVE();
          done = Set(d, key, val, false);
          RELOAD();
          if (!done) _lasterror = saved;
        }
        if (!done) {
          // this's _set comes before the root table, as for reads; a _set
          // that throws null means "not here".
          SQObjectPtr mm;
          if (GetDelegateMeta(self, MT_SET, mm)) {
            SAVE();
            Push(self);
            Push(key);
            Push(val);
            SQObjectPtr dummy, saved = _lasterror;
            // Emptied first, so that after a failed call null can only mean that _set declined;
            // any other value is a real error and is thrown.
            _lasterror.Null();
            done = CallMetaMethod(mm, 3, dummy);
            RELOAD();
            if (!done && _lasterror._type != OT_NULL) THROW();
            // The metamethod declined, so the earlier error state comes back and the search goes
            // on with the root table.
            if (!done) _lasterror = saved;
          }
          if (!done) {
            // The calls above may have moved the frames, so the frame is fetched again before its
            // closure is read.
            ci = &_callsstack.back();
            SQObjectPtr root = ci->closure._unVal.pClosure->Root(_roottable);
            if (root._type == OT_TABLE && root._unVal.pTable->Set(key, val)) done = true;
          }
          if (!done) {
            RaiseIdxError(key);
            THROW();
          }
          RELOAD();
        }
        // Uses the local copy, since the value's register may be on a stack that has moved.
        if (I.a0 != kNoReg) R(I.a0) = val;
        continue;
      }
      case OP_DELETE: L_OP_DELETE: {
        // A table without a delegate has no _delslot to ask; one lookup finds
        // the slot, takes its value and frees it.
        const SQObjectPtr& self = R(I.a1);
        if (self._type == OT_TABLE && !self._unVal.pTable->_delegate) {
          SQTable* t = self._unVal.pTable;
          // A missing key falls through to DeleteSlot, which decides what happens then.
          if (SQTable::Node* n = t->GetNode(R(I.a2))) {
            {
              // The value is taken out before the node is removed, or it would go with the node.
              // The register is written last: if a0 is the register holding the table, that store
              // may free the table.
              SQObjectPtr val = std::move(n->val);
              t->RemoveNode(n);
              R(I.a0) = std::move(val);
            }
            DISPATCH();
          }
        }
        SQObjectPtr tmp;
        SAVE();
        if (!DeleteSlot(R(I.a1), R(I.a2), tmp)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_GETOUTER: L_OP_GETOUTER: {
        SQClosure* c = ci->closure._unVal.pClosure;
        // Ref() leads to the variable itself and not to a copy, so closures that share the outer
        // see each other's writes.
        R(I.a0) = c->_outervalues[(size_t)I.a1]._unVal.pOuter->Ref();
        DISPATCH();
      }
      case OP_SETOUTER: L_OP_SETOUTER: {
        SQClosure* c = ci->closure._unVal.pClosure;
        c->_outervalues[(size_t)I.a1]._unVal.pOuter->Ref() = R(I.a2);
        if (I.a0 != kNoReg) R(I.a0) = R(I.a2);
        DISPATCH();
      }
// Both operands are integers exactly when their type tags share the integer
// tag (each type has a bit of its own).
#define BOTH_INT(a, b) __builtin_expect(((a)._type & (b)._type) == OT_INTEGER, 1)
// The same as two tests, where the types are wanted apart afterwards anyway.
#define BOTH_INT_APART(a, b) \
  (__builtin_expect((a)._type == OT_INTEGER, 1) && __builtin_expect((b)._type == OT_INTEGER, 1))
// Integers are computed as unsigned because signed overflow is undefined in C++; the largest
// integer plus one wraps to the smallest. Two integers or two floats are handled inline, and
// everything else, mixed pairs included, goes to ArithOp, which may run a metamethod.
#define ARITH(OPC, CH, IOP, FOP)                                                                   \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a1);                                                              \
      const SQObjectPtr& b = RB_MOSTLY_REG();                                                      \
      if (BOTH_INT_APART(a, b)) {                                                                  \
        StoreResult(R(I.a0), (SQInteger)((SQUnsignedInteger)a._unVal.nInteger IOP(SQUnsignedInteger) b._unVal.nInteger)); \
        DISPATCH();                                                                                \
      }                                                                                            \
      if (a._type == OT_FLOAT && b._type == OT_FLOAT) {                                            \
        StoreResult(R(I.a0), (SQFloat)(a._unVal.fFloat FOP b._unVal.fFloat));                      \
        DISPATCH();                                                                                \
      }                                                                                            \
      if (OPC == OP_ADD && StringAdd(a, b, R(I.a0))) DISPATCH();                                   \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQObjectPtr tmp;                                                                             \
      SAVE();                                                                                      \
      if (!ArithOp(CH, R(I.a1), RB_MOSTLY_REG(), tmp)) THROW();                                    \
      RELOAD();                                                                                    \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      // The arguments are the opcode, the character ArithOp knows it by, and the operators for
      // integers and floats. Only OP_ADD also tries StringAdd before the general path; the test is
      // constant, so the other two drop it.
      ARITH(OP_ADD, '+', +, +)
      ARITH(OP_SUB, '-', -, -)
      ARITH(OP_MUL, '*', *, *)
#undef ARITH
#define DIVMOD(OPC, CH, IOP)                                                                       \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a1);                                                              \
      const SQObjectPtr& b = RB_MOSTLY_REG();                                                      \
      if (BOTH_INT(a, b) && b._unVal.nInteger > 0) {                                               \
        StoreResult(R(I.a0), (SQInteger)(a._unVal.nInteger IOP b._unVal.nInteger));                \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQObjectPtr tmp;                                                                             \
      SAVE();                                                                                      \
      if (!ArithOp(CH, R(I.a1), RB_MOSTLY_REG(), tmp)) THROW();                                    \
      RELOAD();                                                                                    \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      DIVMOD(OP_DIV, '/', /)
      DIVMOD(OP_MOD, '%', %)
#undef DIVMOD
#define BITWISE(OPC, EXPR)                                                                         \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a1);                                                              \
      const SQObjectPtr& b = RB_MOSTLY_REG();                                                      \
      if (BOTH_INT(a, b)) {                                                                        \
        SQInteger x = a._unVal.nInteger, y = b._unVal.nInteger;                                    \
        StoreResult(R(I.a0), (SQInteger)(EXPR));                                                   \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQObjectPtr tmp;                                                                             \
      if (!BitwiseOp(I.op, R(I.a1), RB_MOSTLY_REG(), tmp)) THROW();                                \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      BITWISE(OP_BAND, x & y)
      BITWISE(OP_BOR, x | y)
      BITWISE(OP_BXOR, x ^ y)
      BITWISE(OP_SHL, (SQUnsignedInteger)x << (y & 31))
      BITWISE(OP_SHR, x >> (y & 31))
      BITWISE(OP_USHR, (SQUnsignedInteger)x >> (y & 31))
#undef BITWISE
// The same operators with an integer constant in the instruction (a1).
#define ARITHI(OPC, CH, IOP, FOP)                                                                  \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a2);                                                              \
      if (__builtin_expect(a._type == OT_INTEGER, 1)) {                                            \
        StoreResult(R(I.a0), (SQInteger)((SQUnsignedInteger)a._unVal.nInteger IOP(SQUnsignedInteger) I.a1)); \
        DISPATCH();                                                                                \
      }                                                                                            \
      if (a._type == OT_FLOAT) {                                                                   \
        StoreResult(R(I.a0), (SQFloat)(a._unVal.fFloat FOP (SQFloat)I.a1));                        \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQObjectPtr tmp;                                                                             \
      SAVE();                                                                                      \
      if (!ArithOp(CH, R(I.a2), SQObjectPtr((SQInteger)I.a1), tmp)) THROW();                       \
      RELOAD();                                                                                    \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      ARITHI(OP_ADDI, '+', +, +)
      ARITHI(OP_SUBI, '-', -, -)
      ARITHI(OP_MULI, '*', *, *)
#undef ARITHI
#define DIVMODI(OPC, CH, IOP)                                                                      \
  case OPC: L_##OPC: {                                                                             \
    if (__builtin_expect(R(I.a2)._type == OT_INTEGER, 1)) {                                        \
      StoreResult(R(I.a0), (SQInteger)(R(I.a2)._unVal.nInteger IOP I.a1));                         \
      DISPATCH();                                                                                  \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQObjectPtr tmp;                                                                             \
      SAVE();                                                                                      \
      if (!ArithOp(CH, R(I.a2), SQObjectPtr((SQInteger)I.a1), tmp)) THROW();                       \
      RELOAD();                                                                                    \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      DIVMODI(OP_DIVI, '/', /)
      DIVMODI(OP_MODI, '%', %)
#undef DIVMODI
#define BITWISEI(OPC, BASEOP, EXPR)                                                                \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a2);                                                              \
      if (__builtin_expect(a._type == OT_INTEGER, 1)) {                                            \
        SQInteger x = a._unVal.nInteger, y = I.a1;                                                 \
        StoreResult(R(I.a0), (SQInteger)(EXPR));                                                   \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a2);                                                              \
      SQObjectPtr k((SQInteger)I.a1), tmp;                                                         \
      if (!(I.a3 ? BitwiseOp(BASEOP, k, a, tmp) : BitwiseOp(BASEOP, a, k, tmp))) THROW();          \
      R(I.a0) = std::move(tmp);                                                                    \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      BITWISEI(OP_BANDI, OP_BAND, x & y)
      BITWISEI(OP_BORI, OP_BOR, x | y)
      BITWISEI(OP_BXORI, OP_BXOR, x ^ y)
      BITWISEI(OP_SHLI, OP_SHL, (SQUnsignedInteger)x << (y & 31))
      BITWISEI(OP_SHRI, OP_SHR, x >> (y & 31))
      BITWISEI(OP_USHRI, OP_USHR, (SQUnsignedInteger)x >> (y & 31))
#undef BITWISEI
      case OP_EQ: L_OP_EQ: R(I.a0) = IsEqual(R(I.a1), RB()); DISPATCH();
      // IsEqual reports no failure, so unlike the ordering operators this needs no saved position
      // and no way to the error handling.
      case OP_NE: L_OP_NE: R(I.a0) = !IsEqual(R(I.a1), RB()); DISPATCH();
// The two tests give -1, 0 or 1 without a subtraction, which could overflow. For 3 and 7 that is 0
// - 1 = -1, so OP_LT stores true and OP_CMP3 stores -1. HOLDS is an expression over a local named
// c, so both blocks must use that name.
#define COMPARE(OPC, HOLDS)                                                                        \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a1);                                                              \
      const SQObjectPtr& b = RB();                                                                 \
      if (BOTH_INT(a, b)) {                                                                        \
        SQInteger c = (a._unVal.nInteger > b._unVal.nInteger) - (a._unVal.nInteger < b._unVal.nInteger); \
        StoreResult(R(I.a0), HOLDS);                                                               \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    {                                                                                              \
      SQInteger c;                                                                                 \
      SAVE();                                                                                      \
      if (!ObjCmp(R(I.a1), RB(), c)) THROW();                                                      \
      RELOAD();                                                                                    \
      StoreResult(R(I.a0), HOLDS);                                                                 \
    }                                                                                              \
    DISPATCH();                                                                                    \
  }
      COMPARE(OP_LT, c < 0)
      COMPARE(OP_LE, c <= 0)
      COMPARE(OP_GT, c > 0)
      COMPARE(OP_GE, c >= 0)
      COMPARE(OP_CMP3, c)
#undef COMPARE
      case OP_NOT: L_OP_NOT: R(I.a0) = IsFalse(R(I.a1)); DISPATCH();
      case OP_NEG: L_OP_NEG: {
        SQObjectPtr tmp;
        SAVE();
        if (!Negate(R(I.a1), tmp)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_BNOT: L_OP_BNOT:
        if (R(I.a1)._type != OT_INTEGER) {
          RaiseError("attempt to perform a bitwise op on a %s", GetTypeName(R(I.a1)._type));
          THROW();
        }
        R(I.a0) = (SQInteger)~R(I.a1)._unVal.nInteger;
        DISPATCH();
      case OP_TYPEOF: L_OP_TYPEOF: {
        SQObjectPtr tmp;
        SAVE();
        if (!Typeof(R(I.a1), tmp)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_INSTANCEOF: L_OP_INSTANCEOF: {
        const SQObjectPtr& cls = R(I.a2);
        if (cls._type != OT_CLASS) {
          // The class operand is named first.
          RaiseError("cannot apply instanceof between a %s and a %s", GetTypeName(cls._type),
                     GetTypeName(R(I.a1)._type));
          THROW();
        }
        const SQObjectPtr& o = R(I.a1);
        // A left operand that is not an instance simply gives false; only a right operand that is
        // not a class is an error.
        R(I.a0) = o._type == OT_INSTANCE && o._unVal.pInstance->InstanceOf(cls._unVal.pClass);
        DISPATCH();
      }
      case OP_IN: L_OP_IN: {
        if (R(I.a2)._type == OT_TABLE) {
          // Only the table's own slots count; its delegate is not asked.
          R(I.a0) = R(I.a2)._unVal.pTable->GetNode(R(I.a1)) != nullptr;
          DISPATCH();
        }
        bool res;
        SAVE();
        if (!InOp(R(I.a1), R(I.a2), res)) THROW();
        RELOAD();
        R(I.a0) = res;
        DISPATCH();
      }
      case OP_INC: L_OP_INC: {
        const SQObjectPtr& a = R(I.a1);
        // The step is a signed byte: 0xFF means -1. It is then added as unsigned, so 5 becomes 4
        // and overflow wraps.
        SQInteger d = (int8_t)I.a2;
        if (a._type == OT_INTEGER) {
          R(I.a0) = (SQInteger)((SQUnsignedInteger)a._unVal.nInteger + (SQUnsignedInteger)d);
          DISPATCH();
        } else if (a._type == OT_FLOAT) {
          R(I.a0) = a._unVal.fFloat + (SQFloat)d;
        } else {
          SQObjectPtr tmp;
          SAVE();
          if (!ArithOp('+', a, SQObjectPtr(d), tmp)) THROW();
          RELOAD();
          R(I.a0) = std::move(tmp);
        }
        continue;
      }
      case OP_JCMP: L_OP_JCMP: {
        const SQObjectPtr& a = R(I.a0);
        const SQObjectPtr& b = (I.a3 & 1) ? ci->literals[I.a2] : R(I.a2);
        // a3 packs the flags: bit 0 says the right operand is a literal, bits 1 to 3 give the
        // comparison in the order of kHoldsFor. An a3 with low bits 0101 means "greater than a
        // literal".
        int kind = (I.a3 >> 1) & 7;
        bool holds;
        if (BOTH_INT(a, b)) {
          SQInteger x = a._unVal.nInteger, y = b._unVal.nInteger;
          // The three-way result plus one picks a bit of the mask. For `<=` the mask is 3: 3
          // against 7 gives shift 0 and bit 1, so it holds; 9 against 7 gives shift 2 and bit 0,
          // so it does not.
          holds = (kHoldsFor[kind] >> ((x > y) - (x < y) + 1)) & 1;
        } else if (kind >= 4) {
          // Equality does not go through ObjCmp, so values that have no order can still be tested
          // for it.
          holds = IsEqual(a, b) == (kind == 4);
        } else {
          SQInteger c;
          SAVE();
          if (!ObjCmp(a, b, c)) THROW();
          RELOAD();
          holds = kind == 0 ? c < 0 : kind == 1 ? c <= 0 : kind == 2 ? c > 0 : c >= 0;
        }
        // Without kJumpWhenHolds the jump is taken when the comparison fails, which lets one
        // instruction serve both senses.
        if (holds == ((I.a3 & kJumpWhenHolds) != 0)) ip += I.a1;
        DISPATCH();
      }
// A jump on one comparison; integers compare inline.
#define CMPJUMP(OPC, IOP, EQUALITY, HOLDS)                                                         \
  case OPC: L_##OPC: {                                                                             \
    {                                                                                              \
      const SQObjectPtr& a = R(I.a0);                                                              \
      const SQObjectPtr& b = RB();                                                                 \
      if (BOTH_INT(a, b)) {                                                                        \
        if (a._unVal.nInteger IOP b._unVal.nInteger) ip += I.a1;                                   \
        DISPATCH();                                                                                \
      }                                                                                            \
    }                                                                                              \
    REDECODE();                                                                                    \
    bool holds;                                                                                    \
    if (EQUALITY) {                                                                                \
      holds = IsEqual(R(I.a0), RB()) == (I.op == OP_JEQ);                                          \
    } else {                                                                                       \
      SQInteger c;                                                                                 \
      SAVE();                                                                                      \
      if (!ObjCmp(R(I.a0), RB(), c)) THROW();                                                      \
      RELOAD();                                                                                    \
      holds = HOLDS;                                                                               \
    }                                                                                              \
    if (holds) ip += I.a1;                                                                         \
    DISPATCH();                                                                                    \
  }
      // Arguments: opcode, integer operator, whether it is an equality test, and the condition on
      // ObjCmp's result. The last two lines use IsEqual and tell == from != by the opcode, so
      // their final argument has no effect.
      CMPJUMP(OP_JLT, <, false, c < 0)
      CMPJUMP(OP_JLE, <=, false, c <= 0)
      CMPJUMP(OP_JGT, >, false, c > 0)
      CMPJUMP(OP_JGE, >=, false, c >= 0)
      CMPJUMP(OP_JEQ, ==, true, false)
      CMPJUMP(OP_JNE, !=, true, false)
#undef CMPJUMP
      case OP_LOOPINC: L_OP_LOOPINC: {
        // LOOPSTEP's usual form; its flags (a3 is 0 or 1) read the same there.
        {
          SQObjectPtr& a = R(I.a0);
          const SQObjectPtr& b = I.a3 ? ci->literals[I.a2] : R(I.a2);
          if (BOTH_INT(a, b)) {
            // The counter is stepped and stored before the test, so it keeps the new value when
            // the loop ends: with bound 10, a counter at 9 becomes 10 and the loop falls through.
            SQInteger x = (SQInteger)((SQUnsignedInteger)a._unVal.nInteger + 1u);
            a._unVal.nInteger = x;
            if (x < b._unVal.nInteger) ip += I.a1;
            DISPATCH();
          }
        }
        // Reaches the shared code with a3 0 or 1, which reads there as comparison `<` and a step
        // up.
        goto loopstep_general;
      }
      case OP_LOOPSTEP: L_OP_LOOPSTEP: {
        // Nearly every counting loop steps up by one while below its bound.
        if ((I.a3 & ~1) == 0) {
          SQObjectPtr& a = R(I.a0);
          const SQObjectPtr& b = I.a3 ? ci->literals[I.a2] : R(I.a2);
          if (BOTH_INT(a, b)) {
            SQInteger x = (SQInteger)((SQUnsignedInteger)a._unVal.nInteger + 1u);
            a._unVal.nInteger = x;
            if (x < b._unVal.nInteger) ip += I.a1;
            DISPATCH();
          }
        }
      loopstep_general:
        SQObjectPtr& a = R(I.a0);
        const SQObjectPtr& b = (I.a3 & 1) ? ci->literals[I.a2] : R(I.a2);
        // The flags are laid out as in JCMP, and bit 4 (16) makes the step go down.
        int kind = (I.a3 >> 1) & 7;
        if (BOTH_INT(a, b)) {
          // Adding ~0u wraps round to a step of minus one, so 5 becomes 4. This needs
          // SQUnsignedInteger to be no wider than unsigned int.
          SQInteger x = (SQInteger)((SQUnsignedInteger)a._unVal.nInteger + ((I.a3 & 16) ? ~0u : 1u));
          a._unVal.nInteger = x;
          SQInteger y = b._unVal.nInteger;
          // With a3 = 22 the loop steps down while `>=` a register. Against bound 0, x = 0 gives
          // shift 1 of mask 6 and jumps back; x = -1 gives shift 0, a clear bit, and the loop
          // ends.
          if ((kHoldsFor[kind] >> ((x > y) - (x < y) + 1)) & 1) ip += I.a1;
          DISPATCH();
        }
        {
          SQObjectPtr next;
          SAVE();
          // Floats and other types come here; the sum may involve a metamethod, so it is stored
          // only after RELOAD.
          if (!ArithOp('+', a, SQObjectPtr((SQInteger)((I.a3 & 16) ? -1 : 1)), next)) THROW();
          RELOAD();
          R(I.a0) = std::move(next);
        }
        bool holds;
        // Fetched anew, because a and b may still point into the stack as it was before the call.
        const SQObjectPtr& x = R(I.a0);
        const SQObjectPtr& y = (I.a3 & 1) ? ci->literals[I.a2] : R(I.a2);
        if (kind >= 4) {
          holds = IsEqual(x, y) == (kind == 4);
        } else {
          SQInteger c;
          SAVE();
          if (!ObjCmp(x, y, c)) THROW();
          RELOAD();
          // ObjCmp's result is reduced to its sign first, since only shifts 0 to 2 have a meaning
          // in the mask.
          holds = (kHoldsFor[kind] >> (c < 0 ? 0 : c == 0 ? 1 : 2)) & 1;
        }
        if (holds) ip += I.a1;
        DISPATCH();
      }
      case OP_JMP: L_OP_JMP: ip += I.a1; DISPATCH();
      case OP_JZ: L_OP_JZ:
        if (IsFalse(R(I.a0))) ip += I.a1;
        DISPATCH();
      case OP_JNZ: L_OP_JNZ:
        if (!IsFalse(R(I.a0))) ip += I.a1;
        DISPATCH();
      case OP_TAILCALL: L_OP_TAILCALL: {
        const SQObjectPtr& f = R(I.a1);
        // The frame can be replaced only if nothing in it is needed after the call. Open traps, a
        // generator's own frame and a constructor's frame, whose return must yield the instance,
        // are therefore handled as plain calls, and so is a callee that builds a generator.
        if (f._type == OT_CLOSURE && !f._unVal.pClosure->Proto()->_bgenerator &&
            ci->ntraps == 0 && !ci->generator &&
            !(ci->target >= 0 && (ci->target & 0x40000000))) {
          // Its register is about to be overwritten or cleared, so the local keeps the callee
          // alive.
          SQObjectPtr callee = f;
          SQInteger n = I.a2;
          SQCallInfo old = *ci;
          SQInteger base = _stackbase;
          // Closures that captured registers of this frame must get their own copy before the
          // arguments overwrite them.
          CloseOuters(base);
          // The arguments move down to the base of the frame: with base 40, a1 = 5 and two
          // arguments, slots 46 and 47 go to 40 and 41. Going upwards is right because each source
          // lies above its target.
          for (SQInteger k = 0; k < n; k++) _stack[(size_t)(base + k)] = std::move(R(I.a1 + 1 + k));
          SQInteger oldtop = _top;
          // The remaining registers are cleared so that they do not keep objects alive during the
          // new call.
          for (SQInteger k = base + n; k < oldtop; k++) _stack[(size_t)k].Null();
          // Base and top go back to the caller's values and the old frame is popped before
          // StartCall, so the new frame takes the old one's place on the call stack.
          _stackbase = old.prevstkbase;
          _top = old.prevtop;
          _callsstack.pop_back();
          // The old target is passed on, so the result goes straight to the register where the
          // replaced frame's caller expects it.
          if (!StartCall(callee._unVal.pClosure, old.target, n, base, true)) {
            // Report the failure in the caller's frame, as if the call had been made.
            _callsstack.push_back(old);
            _stackbase = base;
            _top = oldtop;
            THROW();
          }
          RELOAD();
          SQCallInfo& nci = *ci;
          // If the replaced frame was the root of this run, its successor must end the run too.
          // The way back to the caller is carried over for the same reason.
          nci.root = old.root;
          nci.prevstkbase = old.prevstkbase;
          nci.prevtop = old.prevtop;
          if (_debughook) CallDebugHook('c');
          RELOAD();
          continue;
        }
      }
      // fallthrough
      case OP_CALL: L_OP_CALL: {
        {
          // The callee stays referenced by its register, below the new frame.
          const SQObjectPtr& fr = R(I.a1);
          if (fr._type == OT_CLOSURE && !fr._unVal.pClosure->Proto()->_bgenerator) {
            // The frame must know where to go on once the callee returns; RETURN restores the
            // position from there.
            SAVE();
            // The arguments already lie right above the callee's register, `this` first, so the
            // new frame starts on them without copying. The loop then simply goes on in the
            // callee, and RETURN later fills register a0.
            if (!StartCall(fr._unVal.pClosure, I.a0, I.a2, _stackbase + I.a1 + 1, false)) THROW();
            if (_debughook) CallDebugHook('c');
            RELOAD();
            DISPATCH();
          }
        }
        // Copied, because the paths below may move the stack while the callee is still needed.
        SQObjectPtr f = R(I.a1);
        SQInteger n = I.a2;
        SQInteger newbase = _stackbase + I.a1 + 1;
        switch (f._type) {
          case OT_CLOSURE: {
            SQClosure* c = f._unVal.pClosure;
            if (c->Proto()->_bgenerator) {
              SQObjectPtr tmp;
              SAVE();
              // For a generator function this returns at once with a new generator; none of its
              // body runs.
              if (!Execute(f, n, newbase, tmp, false)) THROW();
              RELOAD();
              R(I.a0) = std::move(tmp);
              continue;
            }
            SAVE();
            if (!StartCall(c, I.a0, n, newbase, false)) THROW();
            RELOAD();
            if (_debughook) CallDebugHook('c');
            RELOAD();
            continue;
          }
          case OT_NATIVECLOSURE: {
            bool suspend;
            SQObjectPtr tmp;
            SAVE();
            if (!CallNative(f._unVal.pNativeClosure, n, newbase, tmp, suspend)) THROW();
            RELOAD();
            if (suspend) {
              // Suspending means returning out of this run and coming back in a new one. With
              // another native call in between, its C++ frame would be lost, and the root VM has
              // nobody to return to.
              if (_nnativecalls != 1 || _isroot) {
                RaiseError("cannot suspend through native calls");
                THROW();
              }
              _suspended = true;
              // Remembers which register is waiting for the value that the call yields when the VM
              // is woken.
              _suspended_target = I.a0;
              outres = tmp;
              // The frames stay where they are, with the position saved past this call; the
              // resuming run continues from them.
              return true;
            }
            R(I.a0) = std::move(tmp);
            continue;
          }
          case OT_CLASS: {
            SQObjectPtr inst, ctor;
            CreateClassInstance(f._unVal.pClass, inst, ctor);
            // The instance takes the place of `this` among the arguments, so the constructor finds
            // it in its register 0.
            _stack[(size_t)newbase] = inst;
            if (ctor._type == OT_CLOSURE && !ctor._unVal.pClosure->Proto()->_bgenerator) {
              SQInteger target = I.a0;  // ip moves to the constructor below
              SAVE();
              if (!StartCall(ctor._unVal.pClosure, target, n, newbase, false)) THROW();
              RELOAD();
              ci->generator = nullptr;
              ci->ntraps = 0;
              // Marks the frame so that its return yields the new instance.
              ci->target = target | 0x40000000;
              continue;
            }
            // Constructors that are not plain script functions run through Call, and what they
            // return is dropped. A class without a constructor just yields the new instance.
            if (ctor._type != OT_NULL) {
              SQObjectPtr dummy;
              SAVE();
              if (!Call(ctor, n, newbase, dummy, false)) THROW();
              RELOAD();
            }
            R(I.a0) = inst;
            continue;
          }
          default: {
            SQObjectPtr tmp;
            SAVE();
            // Whatever else is called, Call decides if it can be.
            if (!Call(f, n, newbase, tmp, false)) THROW();
            RELOAD();
            R(I.a0) = std::move(tmp);
            continue;
          }
        }
      }
      case OP_RETURN: L_OP_RETURN: {
        // A plain return into a script caller; a constructor's frame (target
        // flagged) and a root frame (target -1, the only target a root frame
        // is given) take the general path.
        if ((SQUnsignedInteger)ci->target < 0x40000000u && !_debughook) {
          // The target is a register of the caller, counted from the caller's base and not from
          // this frame's.
          SQObjectPtr& d = _stack.data()[ci->prevstkbase + ci->target];
          if (I.a0 == kNoReg) {
            d.Null();
          } else if (!_openouters || _openouters->_idx < _stackbase) {
            // The register dies with the frame: hand its reference over.
            SQObjectPtr& src = R(I.a0);
            // The old content is released last, after both registers are in order, because a
            // release can free further objects. No counts change for the moved value, so the
            // source must be set to null.
            SQObjectType t = d._type;
            SQObjectValue v = d._unVal;
            d._type = src._type;
            d._unVal = src._unVal;
            src._type = OT_NULL;
            SQObjectPtr::ReleaseVal(t, v);
          } else {
            d = R(I.a0);  // a closure may still see the register
          }
          LeaveFrame();
          RELOAD();
          DISPATCH();
        }
        SQObjectPtr val;
        SQCallInfo& c = *ci;
        // Copied now, since c refers to a frame that LeaveFrame removes.
        bool root = c.root;
        SQInteger target = c.target;
        if (target >= 0 && (target & 0x40000000)) {
          // Strips the constructor flag: 0x40000003 means register 3. The result is `this` from
          // register 0, whatever the constructor returned.
          target &= 0xFF;
          val = R(0);
        } else if (I.a0 != kNoReg) {
          SQObjectPtr& src = R(I.a0);
          // Looking at the head of the open outers alone is enough only as long as that list has
          // the highest stack index first.
          if ((_openouters && _openouters->_idx >= _stackbase) || _debughook) {
            val = src;  // a closure (or the debug hook) may still see the register
          } else {
            // The register dies with the frame: take its reference.
            static_cast<SQObject&>(val) = static_cast<const SQObject&>(src);
            // The reference was taken over without counting, so the register must forget it or it
            // would be released twice.
            src._type = OT_NULL;
          }
        }
        SAVE();
        // Called before the frame is left, so that the hook still sees it.
        if (_debughook) CallDebugHook('r');
        LeaveFrame();
        if (root) {
          // Into the native caller's holder, without a call for the move.
          SQObject old = outres;
          // The reference is handed over raw, and the old result is released only after outres
          // holds the new one.
          static_cast<SQObject&>(outres) = static_cast<const SQObject&>(val);
          val._type = OT_NULL;
          SQObjectPtr::ReleaseVal(old._type, old._unVal);
          return true;
        }
        RELOAD();
        // A negative target means that nobody wants the value.
        if (target >= 0) R(target) = std::move(val);
        continue;
      }
      case OP_NEWTABLE: L_OP_NEWTABLE: R(I.a0) = MakeObj(OT_TABLE, SQTable::Create(_ss, I.a1)); DISPATCH();
      case OP_NEWARRAY: L_OP_NEWARRAY: {
        SQArray* a = SQArray::Create(_ss, 0);
        R(I.a0) = MakeObj(OT_ARRAY, a);
        // a1 is only room to reserve; the array starts empty and APPEND fills it. The register
        // already owns the array here, so it is not lost if reserving throws.
        a->_values.reserve((size_t)I.a1);
        DISPATCH();
      }
      case OP_APPEND: L_OP_APPEND:
        // The compiler appends only to the array it has just made; a damaged
        // compiled script may name any register.
        if (R(I.a0)._type != OT_ARRAY) {
          RaiseError("invalid instruction");
          THROW();
        }
        R(I.a0)._unVal.pArray->_values.push_back(R(I.a1));
        DISPATCH();
      case OP_CLOSURE: L_OP_CLOSURE: {
        SQClosure* cur = ci->closure._unVal.pClosure;
        SQFunctionProto* fp = (SQFunctionProto*)cur->Proto()->_functions[(size_t)I.a1]._unVal.pRefCounted;
        SQClosure* c = SQClosure::Create(_ss, fp);
        // Takes ownership before the steps below, which allocate and may throw.
        SQObjectPtr co = MakeObj(OT_CLOSURE, c);
        for (size_t k = 0; k < fp->_outervalues.size(); k++) {
          const SQOuterVarInfo& ov = fp->_outervalues[k];
          // A variable of the running function is captured by its absolute stack slot. One from
          // further out is already an outer of the running closure, and the new closure shares
          // that same object.
          if (ov.fromlocal) c->_outervalues[k] = MakeObj(OT_OUTER, FindOuter(_stackbase + ov.src));
          else c->_outervalues[k] = cur->_outervalues[(size_t)ov.src];
        }
        // The default values were computed into consecutive registers starting at a2, and are
        // fixed when the closure is made.
        for (SQInteger k = 0; k < fp->_ndefaults; k++) c->_defaultparams[(size_t)k] = R(I.a2 + k);
        c->SetRoot(_roottable);
        R(I.a0) = std::move(co);
        continue;
      }
      case OP_NEWCLASS: L_OP_NEWCLASS: {
        SQClass* base = nullptr;
        if (I.a1 != kNoReg) {
          if (R(I.a1)._type != OT_CLASS) {
            RaiseError("trying to inherit from a %s", GetTypeName(R(I.a1)._type));
            THROW();
          }
          base = R(I.a1)._unVal.pClass;
        }
        SQObjectPtr cls = MakeObj(OT_CLASS, SQClass::Create(_ss, base));
        if (I.a2 != kNoReg) cls._unVal.pClass->_attributes = R(I.a2);
        // The hook runs before the class reaches its register; until then the local cls keeps it
        // alive.
        if (base && base->_metamethods[MT_INHERITED]._type != OT_NULL) {
          // The new class is `this`; its attributes are the argument.
          SQObjectPtr attrs = I.a2 != kNoReg ? R(I.a2) : SQObjectPtr();
          SAVE();
          Push(cls);
          Push(attrs);
          SQObjectPtr dummy;
          SAVE();
          if (!CallMetaMethod(base->_metamethods[MT_INHERITED], 2, dummy)) THROW();
          RELOAD();
        }
        R(I.a0) = std::move(cls);
        continue;
      }
      case OP_CLONE: L_OP_CLONE: {
        SQObjectPtr tmp;
        const SQObjectPtr& o = R(I.a1);
        SAVE();
        if (!Clone(o, tmp)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      case OP_FOREACH: L_OP_FOREACH: {
        // a0 holds the container, a2 the key, a3 the value, and the register after a3 the
        // iterator. The step works on locals because a generator or _nexti may move the stack.
        SQObjectPtr container = R(I.a0), iter = R(I.a3 + 1), k, v;
        bool exhausted;
        SAVE();
        // The report base goes along for a generator container, so that an error inside it is
        // reported with regard to this run's traps. -1 says that this run reports nothing.
        if (!FOREACH(container, iter, k, v, exhausted, raiseerror ? (SQInteger)reportbase : -1)) THROW();
        RELOAD();
        if (exhausted) {
          // Key, value and iterator registers keep what the last step left in them.
          ip += I.a1;
          continue;
        }
        R(I.a3 + 1) = std::move(iter);
        R(I.a2) = std::move(k);
        R(I.a3) = std::move(v);
        continue;
      }
      case OP_PUSHTRAP: L_OP_PUSHTRAP: {
        SQExceptionTrap t;
        t.stackbase = _stackbase;
        t.stacksize = _top;
        // The handler's place is an offset from the following instruction, as with jumps; it is
        // made absolute here because HandleError writes it straight into the frame.
        t.ip = ip + I.a1;
        t.target = I.a0;
        // Includes the running frame, so HandleError leaves the frames above it and keeps this
        // one.
        t.cidepth = (SQInteger)_callsstack.size();
        _etraps.push_back(t);
        ci->ntraps++;
        DISPATCH();
      }
      case OP_POPTRAP: L_OP_POPTRAP:
        // Never the traps of the frames below (only a damaged compiled script asks).
        if (I.a1 > ci->ntraps) {
          RaiseError("invalid instruction");
          THROW();
        }
        for (int32_t n = 0; n < I.a1; n++) {
          _etraps.pop_back();
          ci->ntraps--;
        }
        DISPATCH();
      // Any value can be thrown; it becomes the error as it is.
      case OP_THROW: L_OP_THROW: _lasterror = R(I.a0); THROW();
      case OP_YIELD: L_OP_YIELD: {
        SQCallInfo& c = *ci;
        SQGenerator* g = c.generator;
        if (!g) {
          RaiseError("internal error: yield outside a generator");
          THROW();
        }
        SQObjectPtr val;
        if (I.a0 != kNoReg) val = R(I.a0);
        // Captured variables must leave the registers before these are moved away, since the next
        // resume may put the frame at another base.
        CloseOuters(_stackbase);
        g->_stack.clear();
        for (SQInteger k = _stackbase; k < _top; k++) g->_stack.push_back(std::move(_stack[(size_t)k]));
        // The position has to be in the frame before the frame is copied, or the generator would
        // not go on after this yield.
        SAVE();
        g->_ci = c;
        g->_ci.generator = nullptr;
        g->_etraps.clear();
        // Traps come off the back and go in at the front, which keeps their order: with A below B,
        // B is taken first, then A is put before it.
        for (SQInteger k = 0; k < c.ntraps; k++) {
          g->_etraps.insert(g->_etraps.begin(), _etraps.back());
          _etraps.pop_back();
        }
        // Traps and generator now belong to the saved state, so the frame is emptied of both
        // before LeaveFrame sees it.
        c.ntraps = 0;
        c.generator = nullptr;
        g->_state = SQGenerator::eSuspended;
        LeaveFrame();
        outres = std::move(val);
        // A generator's frame is always the root of its own run, so yielding ends that run.
        return true;
      }
      case OP_RESUME: L_OP_RESUME: {
        if (R(I.a1)._type != OT_GENERATOR) {
          RaiseError("trying to resume a '%s',only genenerator can be resumed", GetTypeName(R(I.a1)._type));
          THROW();
        }
        // The local keeps the generator alive even if its register is overwritten while it runs.
        SQObjectPtr g = R(I.a1), tmp;
        SAVE();
        if (!ResumeGenerator(g._unVal.pGenerator, tmp, raiseerror ? (SQInteger)reportbase : -1)) THROW();
        RELOAD();
        R(I.a0) = std::move(tmp);
        continue;
      }
      // Variables captured from registers a0 upwards get storage of their own, so later use of
      // those registers no longer changes what the closures see.
      case OP_CLOSE: L_OP_CLOSE: CloseOuters(_stackbase + I.a0); DISPATCH();
      case OP_GETBASE: L_OP_GETBASE: {
        SQClosure* c = ci->closure._unVal.pClosure;
        // Goes by the class the function belongs to and not by the class of `this`. In a chain of
        // overridden methods each call therefore climbs one level, even when the instance is of
        // the most derived class.
        if (c->_class._type == OT_CLASS && c->_class._unVal.pClass->Base())
          R(I.a0) = c->_class._unVal.pClass->_base;
        else
          R(I.a0).Null();
        DISPATCH();
      }
      default: RaiseError("invalid instruction"); THROW();
    }
    }

  exception_trap:
    if (!HandleError(trapsbase, cibase, raiseerror, reportbase)) {
      // Tells the resuming run's HandleError that this error has been dealt with, so it is not
      // reported a second time.
      _errorreported = sharedreport;
      return false;
    }
    // HandleError has put the handler's position and stack base into the frame and the VM; the
    // local copies must follow before the loop goes on.
    RELOAD();
  }
  } catch (const std::exception&) {
    // Out of memory (or a size no container can hold) is an ordinary script error.
    if (!_callsstack.empty()) _callsstack.back().ip = ip;
    // The instruction that threw has stored its position just before this, so the error is placed
    // where it happened and can be caught by a script trap like any other.
    RaiseError("not enough memory");
    if (!HandleError(trapsbase, cibase, raiseerror, reportbase)) {
      _errorreported = sharedreport;
      return false;
    }
    // After this the outer loop enters the try block again and goes on at the script's handler.
    RELOAD();
  }
  }
}
