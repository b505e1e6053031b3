#include "sqfuncstate.h"

SQFuncState::SQFuncState(SQSharedState* ss, SQFuncState* parent) : _ss(ss), _parent(parent) {
  _proto = new SQFunctionProto();
  _protoobj = MakeObj(OT_FUNCPROTO, _proto);
}

SQInteger SQFuncState::Emit(uint8_t op, SQInteger a0, SQInteger a1, SQInteger a2, SQInteger a3) {
  SQInstruction i;
  i.op = op;
  i.a0 = (uint8_t)a0;
  i.a1 = (int32_t)a1;
  i.a2 = (uint8_t)a2;
  i.a3 = (uint8_t)a3;
  _proto->_instructions.push_back(i);
  return Pc() - 1;
}

void SQFuncState::PatchJump(SQInteger at, SQInteger target) {
  _proto->_instructions[(size_t)at].a1 = (int32_t)(target - (at + 1));
  if (target > _lastjumptarget) _lastjumptarget = target;
}

void SQFuncState::SetLine(SQInteger line) {
  if (line == _lastline) return;
  _lastline = line;
  if (!_proto->_lineinfos.empty() && _proto->_lineinfos.back().op == Pc()) {
    _proto->_lineinfos.back().line = line;
    return;
  }
  _proto->_lineinfos.push_back({line, Pc()});
}

SQInteger SQFuncState::AllocReg() {
  SQInteger r = _freereg++;
  if (_freereg > _maxreg) _maxreg = _freereg;
  return r;
}

void SQFuncState::FreeReg(SQInteger r) {
  if (r == _freereg - 1 && r >= (_locals.empty() ? 0 : _locals.back().reg + 1)) _freereg--;
}

SQInteger SQFuncState::Literal(const SQObject& o) {
  uint64_t raw = 0;
  if (o._type == OT_FLOAT) memcpy(&raw, &o._unVal.fFloat, sizeof(float));
  else if (o._type == OT_INTEGER || o._type == OT_BOOL) raw = (uint32_t)o._unVal.nInteger;
  else raw = (uint64_t)(uintptr_t)o._unVal.pRefCounted;
  auto key = std::make_pair((int)o._type, raw);
  auto it = _literalmap.find(key);
  if (it != _literalmap.end()) return it->second;
  SQInteger idx = (SQInteger)_proto->_literals.size();
  _proto->_literals.push_back(SQObjectPtr(o));
  _literalmap[key] = idx;
  return idx;
}

SQInteger SQFuncState::DeclareLocal(const SQObjectPtr& name, SQInteger reg) {
  SQLocalVarInfo info;
  info.name = name;
  info.pos = reg;
  info.start_op = Pc();
  info.end_op = -1;
  _proto->_localvarinfos.push_back(info);
  SQLocal l;
  l.name = name;
  l.reg = reg;
  l.infoidx = (SQInteger)_proto->_localvarinfos.size() - 1;
  _locals.push_back(l);
  return reg;
}

SQInteger SQFuncState::FindLocal(const SQObject& name) const {
  for (SQInteger i = (SQInteger)_locals.size() - 1; i >= 0; i--)
    if (_locals[(size_t)i].name._unVal.pString == name._unVal.pString) return _locals[(size_t)i].reg;
  return -1;
}

SQInteger SQFuncState::FindOuter(const SQObject& name) {
  for (size_t i = 0; i < _proto->_outervalues.size(); i++)
    if (_proto->_outervalues[i].name._unVal.pString == name._unVal.pString) return (SQInteger)i;
  if (!_parent) return -1;
  SQInteger reg = _parent->FindLocal(name);
  SQOuterVarInfo info;
  info.name = name;
  if (reg >= 0) {
    for (auto it = _parent->_locals.rbegin(); it != _parent->_locals.rend(); ++it) {
      if (it->name._unVal.pString == name._unVal.pString) {
        it->captured = true;
        break;
      }
    }
    info.fromlocal = true;
    info.src = reg;
  } else {
    SQInteger o = _parent->FindOuter(name);
    if (o < 0) return -1;
    info.fromlocal = false;
    info.src = o;
  }
  _proto->_outervalues.push_back(info);
  return (SQInteger)_proto->_outervalues.size() - 1;
}

void SQFuncState::CloseScope(SQInteger nlocals, bool emitclose) {
  SQInteger firstreg = -1;
  bool captured = false;
  while ((SQInteger)_locals.size() > nlocals) {
    SQLocal& l = _locals.back();
    _proto->_localvarinfos[(size_t)l.infoidx].end_op = Pc();
    if (l.captured) captured = true;
    firstreg = l.reg;
    _locals.pop_back();
  }
  if (firstreg >= 0) {
    if (captured && emitclose) Emit(OP_CLOSE, firstreg);
    _freereg = firstreg;
  }
}

SQInteger SQFuncState::FinishFunction() {
  for (auto& info : _proto->_localvarinfos)
    if (info.end_op < 0) info.end_op = Pc();
  _proto->_stacksize = _maxreg + 1;
  return _proto->_stacksize;
}
