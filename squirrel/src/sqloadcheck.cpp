#include "sqloadcheck.h"

namespace {

// A frame has at most 256 registers: operands are bytes.
const SQInteger kMaxFrame = 256;
// As large as the compiler ever sizes a table or array literal, and more.
const int32_t kMaxPresize = 1 << 20;

bool IsName(const SQObjectPtr& o) { return o._type == OT_STRING; }
bool IsNameOrNull(const SQObjectPtr& o) { return o._type == OT_STRING || o._type == OT_NULL; }

bool CheckHeader(const SQFunctionProto* fp) {
  // Variadic calls put their array in the register after the parameters.
  return fp->_nparams >= 1 && fp->_stacksize >= fp->_nparams + 1 && fp->_stacksize <= kMaxFrame &&
         fp->_ndefaults >= 0 && fp->_ndefaults <= fp->_nparams - 1 && IsNameOrNull(fp->_name) &&
         IsNameOrNull(fp->_sourcename) && !fp->_instructions.empty() && fp->_instructions.back().op == OP_RETURN;
}

bool CheckNames(const SQFunctionProto* fp) {
  for (const SQObjectPtr& p : fp->_parameters)
    if (!IsName(p)) return false;
  for (const SQOuterVarInfo& o : fp->_outervalues)
    if (!IsName(o.name)) return false;
  for (const SQLocalVarInfo& l : fp->_localvarinfos)
    if (!IsName(l.name) || l.pos < 0 || l.pos >= fp->_stacksize) return false;
  return true;
}

// A nested function's outer variables come from this function's registers or
// from its own outer variables.
bool CheckNestedOuters(const SQFunctionProto* fp) {
  SQInteger nouters = (SQInteger)fp->_outervalues.size();
  for (const SQObjectPtr& f : fp->_functions) {
    const SQFunctionProto* child = (const SQFunctionProto*)f._unVal.pRefCounted;
    for (const SQOuterVarInfo& o : child->_outervalues)
      if (o.src < 0 || o.src >= (o.fromlocal ? fp->_stacksize : nouters)) return false;
  }
  return true;
}

struct OperandRules {
  const SQFunctionProto* fp;
  SQInteger frame, nliterals, nfunctions, nouters, ninstructions;

  bool Reg(SQInteger r) const { return r >= 0 && r < frame; }
  bool OptReg(SQInteger r) const { return r == kNoReg || Reg(r); }
  bool Lit(SQInteger k) const { return k >= 0 && k < nliterals; }
  bool Outer(SQInteger k) const { return k >= 0 && k < nouters; }
  // ip has moved past the instruction at pc when its offset applies; the
  // sum is worked out wide, as any offset may come from the stream.
  bool Jump(SQInteger pc, int32_t offset) const {
    int64_t to = (int64_t)pc + 1 + offset;
    return to >= 0 && to < ninstructions;
  }
  // Binary operators take their right operand from the constants when a3 is set.
  bool RegOrLit(SQInteger operand, bool literal) const { return literal ? Lit(operand) : Reg(operand); }

  bool Check(SQInteger pc, const SQInstruction& i) const {
    switch (i.op) {
      case OP_LINE: return i.a1 >= 0;
      case OP_LOAD: case OP_GETG: return Reg(i.a0) && Lit(i.a1);
      case OP_LOADINT: case OP_LOADFLOAT: case OP_LOADBOOL: case OP_LOADROOT: case OP_LOADCALLEE:
      case OP_GETBASE: case OP_CLOSE: case OP_THROW:
        return Reg(i.a0);
      case OP_LOADNULLS: return Reg(i.a0) && i.a1 >= 0 && i.a1 <= frame - i.a0;
      case OP_MOVE: case OP_NOT: case OP_NEG: case OP_BNOT: case OP_TYPEOF: case OP_CLONE: case OP_RESUME:
      case OP_INC: case OP_APPEND:
        return Reg(i.a0) && Reg(i.a1);
      case OP_GET: case OP_DELETE: case OP_INSTANCEOF: case OP_IN: return Reg(i.a0) && Reg(i.a1) && Reg(i.a2);
      case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: case OP_BAND: case OP_BOR: case OP_BXOR:
      case OP_SHL: case OP_SHR: case OP_USHR: case OP_EQ: case OP_NE: case OP_LT: case OP_LE: case OP_GT:
      case OP_GE: case OP_CMP3:
        return Reg(i.a0) && Reg(i.a1) && RegOrLit(i.a2, i.a3 != 0);
      case OP_ADDI: case OP_SUBI: case OP_MULI: case OP_BANDI: case OP_BORI: case OP_BXORI: case OP_SHLI:
      case OP_SHRI: case OP_USHRI:
        return Reg(i.a0) && Reg(i.a2) && i.a3 <= 1;
      // The VM divides by these constants directly.
      case OP_DIVI: case OP_MODI: return Reg(i.a0) && Reg(i.a2) && i.a3 <= 1 && i.a1 > 0;
      case OP_JLT: case OP_JLE: case OP_JGT: case OP_JGE: case OP_JEQ: case OP_JNE:
        return Reg(i.a0) && RegOrLit(i.a2, i.a3 != 0) && i.a3 <= 1 && Jump(pc, i.a1);
      case OP_LOOPSTEP: {
        int comparison = (i.a3 >> 1) & 7;
        return Reg(i.a0) && RegOrLit(i.a2, i.a3 & 1) && comparison < 6 && i.a3 < 32 && Jump(pc, i.a1);
      }
      case OP_LOOPINC: return Reg(i.a0) && RegOrLit(i.a2, i.a3 != 0) && i.a3 <= 1 && Jump(pc, i.a1);
      case OP_GETK: return Reg(i.a0) && Lit(i.a1) && Reg(i.a2);
      case OP_SET: case OP_NEWSLOT: return OptReg(i.a0) && Reg(i.a1) && Reg(i.a2) && Reg(i.a3);
      case OP_SETK: return OptReg(i.a0) && Lit(i.a1) && Reg(i.a2) && Reg(i.a3);
      // a1: the class register, and bit 16 for a static member.
      case OP_NEWSLOTA: return OptReg(i.a0) && Reg(i.a1 & 0xFF) && Reg(i.a2) && Reg(i.a3);
      case OP_PREPCALLG: return Reg(i.a0) && Reg(i.a0 + 1) && Lit(i.a1);
      case OP_PREPCALLK: return Reg(i.a0) && Reg(i.a0 + 1) && Lit(i.a1) && Reg(i.a2);
      case OP_SETG: return OptReg(i.a0) && Lit(i.a1) && Reg(i.a2);
      case OP_GETOUTER: return Reg(i.a0) && Outer(i.a1);
      case OP_SETOUTER: return OptReg(i.a0) && Outer(i.a1) && Reg(i.a2);
      case OP_JMP: return Jump(pc, i.a1);
      case OP_JZ: case OP_JNZ: case OP_PUSHTRAP: return Reg(i.a0) && Jump(pc, i.a1);
      case OP_FOREACH: return Reg(i.a0) && Reg(i.a2) && Reg(i.a3) && Reg(i.a3 + 1) && Jump(pc, i.a1);
      case OP_JCMP: {
        int comparison = (i.a3 >> 1) & 7;  // < <= > >= == !=
        return Reg(i.a0) && RegOrLit(i.a2, i.a3 & 1) && comparison < 6 && i.a3 < 2 * kJumpWhenHolds &&
               Jump(pc, i.a1);
      }
      // The callee, then `this` and the arguments above it.
      case OP_CALL: case OP_TAILCALL: return Reg(i.a0) && Reg(i.a1) && i.a2 >= 1 && i.a1 + i.a2 < frame;
      case OP_RETURN: case OP_YIELD: return OptReg(i.a0);
      case OP_NEWTABLE: case OP_NEWARRAY: return Reg(i.a0) && i.a1 >= 0 && i.a1 < kMaxPresize;
      case OP_CLOSURE: {
        if (!Reg(i.a0) || i.a1 < 0 || i.a1 >= nfunctions) return false;
        // The default values of the new closure's parameters sit in a run of registers.
        const SQFunctionProto* child = (const SQFunctionProto*)fp->_functions[(size_t)i.a1]._unVal.pRefCounted;
        return i.a2 + child->_ndefaults <= frame;
      }
      case OP_NEWCLASS: return Reg(i.a0) && OptReg(i.a1) && OptReg(i.a2);
      case OP_POPTRAP: return i.a1 >= 0;
      default: return false;
    }
  }
};

}  // namespace

bool CheckLoadedFunction(const SQFunctionProto* fp) {
  if (!CheckHeader(fp) || !CheckNames(fp) || !CheckNestedOuters(fp)) return false;
  OperandRules rules{fp,
                     fp->_stacksize,
                     (SQInteger)fp->_literals.size(),
                     (SQInteger)fp->_functions.size(),
                     (SQInteger)fp->_outervalues.size(),
                     (SQInteger)fp->_instructions.size()};
  for (size_t pc = 0; pc < fp->_instructions.size(); pc++)
    if (!rules.Check((SQInteger)pc, fp->_instructions[pc])) return false;
  return true;
}
