// Arrays and userdata.
#pragma once

#include "sqobject.h"

struct SQArray : public SQCollectable {
  std::vector<SQObjectPtr> _values;
  static const SQInteger kMaxSize = 1 << 24;
  static SQArray* Create(SQSharedState* ss, SQInteger size) {
    if (size > kMaxSize) throw std::bad_alloc();
    SQArray* a = new SQArray();
    a->_values.resize((size_t)size);
    a->AddToChain(ss);
    return a;
  }
  SQInteger Size() const { return (SQInteger)_values.size(); }
  bool Get(SQInteger i, SQObjectPtr& out) const {
    if (i < 0 || i >= Size()) return false;
    out = _values[(size_t)i];
    return true;
  }
  bool Set(SQInteger i, const SQObject& v) {
    if (i < 0 || i >= Size()) return false;
    _values[(size_t)i] = v;
    return true;
  }
  SQInteger Next(SQInteger idx, SQObjectPtr& k, SQObjectPtr& v) const {
    if (idx < 0 || idx >= Size()) return -1;
    k = (SQInteger)idx;
    v = _values[(size_t)idx];
    return idx;
  }
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override {
    for (auto& v : _values) visit(v, ctx);
  }
  SQObjectType ObjType() const override { return OT_ARRAY; }
  void Finalize() override {
    std::vector<SQObjectPtr> tmp;
    tmp.swap(_values);
  }
};

struct SQUserData : public SQCollectable {
  SQTable* _delegate = nullptr;
  SQUserPointer _typetag = nullptr;
  SQRELEASEHOOK _hook = nullptr;
  SQInteger _size = 0;
  unsigned char* _data = nullptr;
  static SQUserData* Create(SQSharedState* ss, SQInteger size);
  ~SQUserData() override;
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
  SQObjectType ObjType() const override { return OT_USERDATA; }
  void SetDelegate(SQTable* t);
};
