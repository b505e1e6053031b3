#include "sqtable.h"

#include "sqstate.h"

static const SQInteger kMinTableSize = 4;

SQTable* SQTable::Create(SQSharedState* ss, SQInteger initialsize) {
  SQTable* t = new SQTable();
  SQInteger size = kMinTableSize;
  while (initialsize > size) size <<= 1;
  t->AllocNodes(size);
  t->AddToChain(ss);
  return t;
}

SQTable::~SQTable() {
  if (_delegate && --_delegate->_uiRef == 0) _delegate->Release();
  FreeNodes(_nodes, _numofnodes, true);
}

// Node arrays are raw storage: a rehash moves every pair out bit for bit, so
// the old array is given back without running a destructor per node.
void SQTable::AllocNodes(SQInteger size) {
  Node* nodes = static_cast<Node*>(::operator new((size_t)size * sizeof(Node)));
  for (SQInteger i = 0; i < size; i++) new (&nodes[i]) Node();
  _nodes = nodes;
  _numofnodes = size;
  _firstfree = &_nodes[size - 1];
}

void SQTable::FreeNodes(Node* nodes, SQInteger size, bool destroy) {
  if (!nodes) return;
  if (destroy)
    for (SQInteger i = 0; i < size; i++) nodes[i].~Node();
  ::operator delete(nodes);
}

// Inlined: a rehash places every key anew, and an insert is one call.
__attribute__((always_inline)) inline SQTable::Node* SQTable::PlaceKey(const SQObject& key) {
  Node* mp = &_nodes[HashKey(key) & (_numofnodes - 1)];
  if (mp->key._type != OT_NULL) {
    Node* freen = _firstfree;
    Node* othern = &_nodes[HashKey(mp->key) & (_numofnodes - 1)];
    if (mp > freen && othern != mp) {
      // The occupant is not in its main position: move it to the free node.
      while (othern->next != mp) othern = othern->next;
      othern->next = freen;
      freen->key = std::move(mp->key);
      freen->val = std::move(mp->val);
      freen->next = mp->next;
      mp->next = nullptr;
    } else {
      freen->next = mp->next;
      mp->next = freen;
      mp = freen;
    }
  }
  return mp;
}

// Moves the free pointer down to the next node that is neither used nor a
// link of a chain; false when none is left.
__attribute__((always_inline)) inline bool SQTable::NextFree() {
  for (;;) {
    if (_firstfree->key._type == OT_NULL && _firstfree->next == nullptr) return true;
    if (_firstfree == _nodes) return false;
    _firstfree--;
  }
}

void SQTable::Rehash(bool force) {
  SQInteger oldsize = _numofnodes;
  if (oldsize < kMinTableSize) oldsize = kMinTableSize;
  Node* old = _nodes;
  SQInteger used = _usednodes;
  if (used >= oldsize - oldsize / 4) AllocNodes(oldsize * 2);
  else if (used <= oldsize / 4 && oldsize > kMinTableSize) AllocNodes(oldsize / 2);
  else if (force) AllocNodes(oldsize);
  else return;
  _usednodes = 0;
  // Same order and placement as inserting each key anew; moving the pairs
  // spares a count up and down for every key and value.
  for (SQInteger i = 0; i < oldsize; i++) {
    Node& n = old[i];
    if (n.key._type == OT_NULL) continue;
    Node* dest = PlaceKey(n.key);
    // dest is empty and n is never read again: no counts change hands.
    static_cast<SQObject&>(dest->key) = n.key;
    static_cast<SQObject&>(dest->val) = n.val;
    if (NextFree()) _usednodes++;
  }
  FreeNodes(old, oldsize, false);
}

// Inserts a key known to be absent; false when no free node is left, with the
// pair stored all the same, for the rehash that follows.
bool SQTable::TryInsert(const SQObject& key, const SQObject& val) {
  Node* mp = PlaceKey(key);
  mp->key = key;
  bool room = NextFree();
  mp->val = val;
  if (room) _usednodes++;
  return room;
}

void SQTable::NewSlot(const SQObject& key, const SQObject& val) {
  Node* n = GetNode(key);
  if (n) {
    n->val = val;
    return;
  }
  if (!TryInsert(key, val)) Rehash(true);
}

void SQTable::Remove(const SQObject& key) {
  Node* n = GetNode(key);
  if (n) RemoveNode(n);
}

void SQTable::RemoveNode(Node* n) {
  n->val.Null();
  n->key.Null();
  _usednodes--;
  Rehash(false);
}

SQInteger SQTable::Next(SQInteger idx, SQObjectPtr& outkey, SQObjectPtr& outval) const {
  if (idx < 0) return -1;  // a position no iteration gave out
  for (; idx < _numofnodes; idx++) {
    if (_nodes[idx].key._type != OT_NULL) {
      outkey = _nodes[idx].key;
      outval = _nodes[idx].val;
      return idx;
    }
  }
  return -1;
}

void SQTable::Clear() {
  Node* old = _nodes;
  SQInteger oldn = _numofnodes;
  AllocNodes(_numofnodes);
  _usednodes = 0;
  // Release contents after the table is consistent, values may re-enter.
  for (SQInteger i = 0; i < oldn; i++) {
    old[i].key.Null();
    old[i].val.Null();
  }
  FreeNodes(old, oldn, false);
  // An emptied table shrinks like one emptied slot by slot.
  Rehash(true);
}

SQTable* SQTable::Clone() {
  SQTable* nt = Create(_sharedstate, _numofnodes);
  for (SQInteger i = 0; i < _numofnodes; i++)
    if (_nodes[i].key._type != OT_NULL) nt->NewSlot(_nodes[i].key, _nodes[i].val);
  nt->SetDelegate(_delegate);
  return nt;
}

bool SQTable::SetDelegate(SQTable* d) {
  for (SQTable* p = d; p; p = p->_delegate)
    if (p == this) return false;
  if (d) d->_uiRef++;
  SQTable* old = _delegate;
  _delegate = d;
  if (old && --old->_uiRef == 0) old->Release();
  return true;
}

void SQTable::Traverse(void (*visit)(const SQObject&, void*), void* ctx) {
  if (_delegate) {
    SQObject o;
    o._type = OT_TABLE;
    o._unVal.pTable = _delegate;
    visit(o, ctx);
  }
  for (SQInteger i = 0; i < _numofnodes; i++) {
    visit(_nodes[i].key, ctx);
    visit(_nodes[i].val, ctx);
  }
}

void SQTable::Finalize() {
  SetDelegate(nullptr);
  Clear();
}
