// Hash table: a chained scatter table whose nodes live in one array sized in
// powers of two; iteration walks the node array in order.
#pragma once

#include "sqobject.h"
#include "sqstring.h"

__attribute__((always_inline)) inline SQHash HashKey(const SQObject& key) {
  switch (key._type) {
    case OT_STRING: return key._unVal.pString->KeyHash();
    case OT_FLOAT: return (SQHash)float_to_integer(key._unVal.fFloat);
    case OT_BOOL: case OT_INTEGER: return (SQHash)key._unVal.nInteger;
    default: return (SQHash)(((uintptr_t)key._unVal.pRefCounted) >> 3);
  }
}

struct SQTable : public SQCollectable {
  struct Node {
    SQObjectPtr key;
    SQObjectPtr val;
    Node* next = nullptr;
  };
  Node* _nodes = nullptr;
  SQInteger _numofnodes = 0;
  SQInteger _usednodes = 0;
  Node* _firstfree = nullptr;
  SQTable* _delegate = nullptr;  // counted reference held manually

  static SQTable* Create(SQSharedState* ss, SQInteger initialsize);
  ~SQTable() override;
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
  SQObjectType ObjType() const override { return OT_TABLE; }

  __attribute__((always_inline)) Node* GetNode(const SQObject& key) const {
    // Free nodes carry a null key, so a null key would "find" one of them.
    if (key._type == OT_STRING) {
      Node* n = &_nodes[key._unVal.pString->KeyHash() & (_numofnodes - 1)];
      do {
        if (n->key._type == OT_STRING && n->key._unVal.pString == key._unVal.pString) return n;
      } while ((n = n->next));
      return nullptr;
    }
    if (key._type == OT_NULL) return nullptr;
    Node* n = &_nodes[HashKey(key) & (_numofnodes - 1)];
    do {
      if (RawEquals(n->key, key)) return n;
    } while ((n = n->next));
    return nullptr;
  }
  bool Get(const SQObject& key, SQObjectPtr& val) const {
    Node* n = GetNode(key);
    if (!n) return false;
    val = n->val;
    return true;
  }
  bool Set(const SQObject& key, const SQObject& val) {
    Node* n = GetNode(key);
    if (!n) return false;
    n->val = val;
    return true;
  }
  void NewSlot(const SQObject& key, const SQObject& val);
  void Remove(const SQObject& key);
  // Frees a node GetNode found; the table may shrink, so n is dead afterwards.
  void RemoveNode(Node* n);
  // Next used node at or after index; -1 at the end.
  SQInteger Next(SQInteger idx, SQObjectPtr& outkey, SQObjectPtr& outval) const;
  SQInteger CountUsed() const { return _usednodes; }
  void Clear();
  SQTable* Clone();
  bool SetDelegate(SQTable* d);

 private:
  void AllocNodes(SQInteger size);
  static void FreeNodes(Node* nodes, SQInteger size, bool destroy);
  void Rehash(bool force);
  bool TryInsert(const SQObject& key, const SQObject& val);
  // Places a key known to be absent into its slot and returns that node, with
  // its value still to be set; null when no free node is left.
  Node* PlaceKey(const SQObject& key);
  bool NextFree();
};
