#include "sqstate.h"

#include "sqvm.h"

static const char* const kMetaMethodNames[MT_LAST] = {
    "_add", "_sub", "_mul", "_div", "_unm", "_modulo", "_set", "_get", "_typeof", "_nexti", "_cmp",
    "_call", "_cloned", "_newslot", "_delslot", "_tostring", "_newmember", "_inherited"};

SQSharedState::SQSharedState() { _stringtable = new SQStringTable(this); }

void SQSharedState::Init(SQVM* root) {
  _rootvm = root;
  _metamethodsmap = SQTable::Create(this, MT_LAST);
  _metamethodsmap->_uiRef++;
  for (int i = 0; i < MT_LAST; i++) {
    _metamethodnames[i] = MakeString(this, kMetaMethodNames[i]);
    _metamethodsmap->NewSlot(_metamethodnames[i], SQObjectPtr((SQInteger)i));
  }
  _constructorname = MakeString(this, "constructor");
  _registry = MakeObj(OT_TABLE, SQTable::Create(this, 0));
  _consts = MakeObj(OT_TABLE, SQTable::Create(this, 0));
}

SQSharedState::~SQSharedState() {
  // Break every remaining cycle, then let the counts free the objects.
  _refs.clear();
  _registry.Null();
  _consts.Null();
  _tablects.Null(); _arrayctx.Null(); _stringdel.Null(); _numberdel.Null(); _closuredel.Null();
  _generatordel.Null(); _threaddel.Null(); _classdel.Null(); _instancedel.Null(); _weakrefdel.Null();
  std::vector<SQObjectPtr> keep;
  for (SQCollectable* c = _gcchain; c; c = c->_gcnext) {
    if (c == (SQCollectable*)_metamethodsmap) continue;
    SQObjectType t = OT_TABLE;
    keep.push_back(SQObjectPtr(t, c));
  }
  for (auto& o : keep) ((SQCollectable*)o._unVal.pRefCounted)->Finalize();
  keep.clear();
  if (_metamethodsmap && --_metamethodsmap->_uiRef == 0) _metamethodsmap->Release();
  for (auto& n : _metamethodnames) n.Null();
  _constructorname.Null();
  // Anything left is leaked by the host; detach it from the chain.
  while (_gcchain) _gcchain->RemoveFromChain();
  delete _stringtable;
}

SQInteger SQSharedState::GetMetaMethodIdxByName(const SQObject& name) const {
  if (name._type != OT_STRING) return -1;
  SQObjectPtr idx;
  if (_metamethodsmap->Get(name, idx)) return idx._unVal.nInteger;
  return -1;
}

// ---- cycle collector ---------------------------------------------------------
// Trial deletion: an object whose count exceeds the references other
// collectable objects hold on it is referenced from outside (the host, the
// shared state, a native frame), so it is a root. Everything unreachable from
// the roots belongs to garbage cycles.

static void DecVisit(const SQObject& o, void*) {
  if (ISREFCOUNTED(o._type) && o._unVal.pRefCounted && o._unVal.pRefCounted->IsCollectable())
    ((SQCollectable*)o._unVal.pRefCounted)->_gcrefs--;
}

static void MarkVisit(const SQObject& o, void* ctx) {
  if (ISREFCOUNTED(o._type) && o._unVal.pRefCounted && o._unVal.pRefCounted->IsCollectable()) {
    SQCollectable* c = (SQCollectable*)o._unVal.pRefCounted;
    if (!c->_gcmarked) {
      c->_gcmarked = true;
      ((std::vector<SQCollectable*>*)ctx)->push_back(c);
    }
  }
}

static void MarkReachable(SQSharedState* ss) {
  for (SQCollectable* c = ss->_gcchain; c; c = c->_gcnext) {
    c->_gcrefs = (SQInteger)c->_uiRef;
    c->_gcmarked = false;
  }
  for (SQCollectable* c = ss->_gcchain; c; c = c->_gcnext) c->Traverse(DecVisit, nullptr);
  std::vector<SQCollectable*> work;
  for (SQCollectable* c = ss->_gcchain; c; c = c->_gcnext) {
    if ((c->_gcrefs > 0 || c->_uiRef == 0) && !c->_gcmarked) {
      c->_gcmarked = true;
      work.push_back(c);
    }
  }
  while (!work.empty()) {
    SQCollectable* c = work.back();
    work.pop_back();
    c->Traverse(MarkVisit, &work);
  }
}

void FindUnreachable(SQSharedState* ss, std::vector<SQObjectPtr>& out) {
  if (ss->_collecting) return;
  ss->_collecting = true;
  MarkReachable(ss);
  for (SQCollectable* c = ss->_gcchain; c; c = c->_gcnext)
    if (!c->_gcmarked && c->ObjType() != OT_OUTER) out.push_back(SQObjectPtr(c->ObjType(), c));
  ss->_collecting = false;
}

SQInteger CollectGarbage(SQSharedState* ss) {
  if (ss->_collecting) return 0;
  ss->_collecting = true;
  MarkReachable(ss);
  std::vector<SQCollectable*> garbage;
  for (SQCollectable* c = ss->_gcchain; c; c = c->_gcnext)
    if (!c->_gcmarked) garbage.push_back(c);
  for (SQCollectable* c : garbage) c->_uiRef++;
  for (SQCollectable* c : garbage) c->Finalize();
  SQInteger n = (SQInteger)garbage.size();
  for (SQCollectable* c : garbage)
    if (--c->_uiRef == 0) c->Release();
  ss->_collecting = false;
  return n;
}

void GCStressPoint(SQSharedState* ss) {
#ifdef SQ_GC_STRESS
  if (ss->_stressready) CollectGarbage(ss);
#else
  (void)ss;
#endif
}
