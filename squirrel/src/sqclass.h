// Classes and their instances.
#pragma once

#include "sqobject.h"
#include "sqtable.h"

enum SQMetaMethod {
  MT_ADD, MT_SUB, MT_MUL, MT_DIV, MT_UNM, MT_MODULO, MT_SET, MT_GET, MT_TYPEOF, MT_NEXTI, MT_CMP,
  MT_CALL, MT_CLONED, MT_NEWSLOT, MT_DELSLOT, MT_TOSTRING, MT_NEWMEMBER, MT_INHERITED, MT_LAST
};

struct SQClassMember {
  SQObjectPtr val;
  SQObjectPtr attrs;
};

// Members map a name to an index tagged as field (per instance) or method
// (shared by the class: methods and static values).
const SQInteger kMemberField = 0x02000000;
const SQInteger kMemberMethod = 0x01000000;
inline SQInteger MemberIndex(SQInteger m) { return m & 0x00FFFFFF; }

struct SQClass : public SQCollectable {
  SQObjectPtr _base;
  SQTable* _members = nullptr;
  std::vector<SQClassMember> _defaultvalues;
  std::vector<SQClassMember> _methods;
  SQObjectPtr _metamethods[MT_LAST];
  SQObjectPtr _attributes;
  SQUserPointer _typetag = nullptr;
  SQRELEASEHOOK _hook = nullptr;
  bool _locked = false;
  // Some member is named by something other than a string (`C[1] <- v`).
  bool _othernames = false;
  SQInteger _constructoridx = -1;
  SQInteger _udsize = 0;

  static SQClass* Create(SQSharedState* ss, SQClass* base);
  SQObjectType ObjType() const override { return OT_CLASS; }
  ~SQClass() override;
  SQClass* Base() const { return _base._type == OT_CLASS ? _base._unVal.pClass : nullptr; }
  bool NewSlot(const SQObject& key, const SQObject& val, bool bstatic);
  bool Get(const SQObject& key, SQObjectPtr& val) const;
  bool SetAttributes(const SQObject& key, const SQObject& attrs);
  bool GetAttributes(const SQObject& key, SQObjectPtr& attrs) const;
  SQInteger Next(SQInteger idx, SQObjectPtr& k, SQObjectPtr& v) const;
  SQInstance* CreateInstance();
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
};

struct SQInstance : public SQCollectable {
  SQObjectPtr _class;
  std::vector<SQObjectPtr> _values;
  SQUserPointer _userpointer = nullptr;
  SQRELEASEHOOK _hook = nullptr;
  std::vector<unsigned char> _userdata;
  SQClass* Class() const { return _class._unVal.pClass; }
  SQObjectType ObjType() const override { return OT_INSTANCE; }
  ~SQInstance() override;
  bool Get(const SQObject& key, SQObjectPtr& val) const;
  bool Set(const SQObject& key, const SQObject& val);
  bool InstanceOf(SQClass* c) const;
  SQInstance* Clone(SQSharedState* ss);
  void Traverse(void (*visit)(const SQObject&, void*), void* ctx) override;
  void Finalize() override;
  void CallHook();
};
