// The instruction set, declared once. Registers are frame-relative; a1 is a
// 32-bit operand (literal index, jump offset, immediate), the others 8-bit.
#pragma once

#include <cstdint>

#define SQ_OPCODES(X)                                                                \
  X(LOAD)        /* R[a0] = K[a1] */                                                 \
  X(LOADINT)     /* R[a0] = a1 */                                                    \
  X(LOADFLOAT)   /* R[a0] = bits(a1) */                                              \
  X(LOADNULLS)   /* R[a0 .. a0+a1-1] = null */                                       \
  X(LOADBOOL)    /* R[a0] = a1 != 0 */                                               \
  X(LOADROOT)    /* R[a0] = root table */                                            \
  X(LOADCALLEE)  /* R[a0] = running closure */                                       \
  X(MOVE)        /* R[a0] = R[a1] */                                                 \
  X(GET)         /* R[a0] = R[a1][R[a2]] */                                          \
  X(GETK)        /* R[a0] = R[a2][K[a1]] */                                          \
  X(SET)         /* R[a1][R[a2]] = R[a3]; a0 != 0xFF: R[a0] = R[a3] */               \
  X(SETK)        /* R[a2][K[a1]] = R[a3]; a0 as SET */                               \
  X(NEWSLOT)     /* R[a1][R[a2]] <- R[a3] */                                         \
  X(NEWSLOTA)    /* class member: R[a1][R[a2]] <- R[a3], attrs R[a0]|0xFF, static a1>>24*/ \
  X(GETG)        /* R[a0] = this/root lookup of K[a1] */                             \
  X(PREPCALLG)   /* R[a0+1] = this; then as GETG */                                  \
  X(PREPCALLK)   /* R[a0+1] = R[a2]; R[a0] = R[a2][K[a1]] */                         \
  X(SETG)        /* this/root assignment of K[a1] = R[a2]; a0 as SET */              \
  X(DELETE)      /* R[a0] = delete R[a1][R[a2]] */                                   \
  X(GETOUTER)    /* R[a0] = outer[a1] */                                             \
  X(SETOUTER)    /* outer[a1] = R[a2]; a0 as SET */                                  \
  X(ADD) X(SUB) X(MUL) X(DIV) X(MOD)  /* R[a0] = R[a1] op R[a2] */                   \
  X(BAND) X(BOR) X(BXOR) X(SHL) X(SHR) X(USHR)                                       \
  X(EQ) X(NE) X(LT) X(LE) X(GT) X(GE) X(CMP3)                                        \
  X(NOT) X(NEG) X(BNOT) X(TYPEOF)     /* R[a0] = op R[a1] */                         \
  X(INSTANCEOF) X(IN)                 /* R[a0] = R[a1] op R[a2] */                   \
  X(INC)         /* R[a0] = R[a1] + (int8)a2 */                                      \
  X(JMP)         /* ip += a1 */                                                      \
  X(JZ)          /* if !R[a0] ip += a1 */                                            \
  X(JNZ)         /* if R[a0] ip += a1 */                                             \
  X(JCMP)        /* unless R[a0] cmp (a3&1 ? K : R)[a2] holds, ip += a1; cmp =        \
                    (a3>>1)&7: < <= > >= == !=; a3&16: jump when it holds instead */ \
  X(CALL)        /* R[a0] = R[a1](R[a1+1] .. R[a1+a2]) */                            \
  X(TAILCALL)                                                                        \
  X(RETURN)      /* return a0 == 0xFF ? null : R[a0] */                              \
  X(NEWTABLE)    /* R[a0] = {} sized a1 */                                           \
  X(NEWARRAY)    /* R[a0] = [] reserved a1 */                                        \
  X(APPEND)      /* R[a0].append(R[a1]) */                                           \
  X(CLOSURE)     /* R[a0] = closure of F[a1], defaults from R[a2] */                 \
  X(NEWCLASS)    /* R[a0] = class, base R[a1]|0xFF, attrs R[a2]|0xFF */              \
  X(CLONE)                                                                           \
  X(FOREACH)     /* R[a0] container, R[a0+1] iterator; key R[a2]|0xFF, val R[a3]; exhausted: ip += a1 */ \
  X(PUSHTRAP)    /* catch into R[a0] at ip + a1 */                                   \
  X(POPTRAP)     /* drop a1 traps */                                                 \
  X(THROW)                                                                           \
  X(YIELD)                                                                           \
  X(RESUME)      /* R[a0] = resume R[a1] */                                          \
  X(CLOSE)       /* close outers at or above R[a0] */                                \
  X(GETBASE)     /* R[a0] = base class of the running method */                     \
  X(LINE)                                                                            \
  /* Integer constants in the instruction: R[a0] = R[a2] op a1. DIVI and MODI  */    \
  /* take a1 > 0. For the bitwise ones a3 = 1 when the constant was written on */    \
  /* the left (an error names the operands in source order).                   */    \
  X(ADDI) X(SUBI) X(MULI) X(DIVI) X(MODI)                                            \
  X(BANDI) X(BORI) X(BXORI) X(SHLI) X(SHRI) X(USHRI)                                 \
  /* if R[a0] cmp (a3 ? K : R)[a2] holds, ip += a1 */                                \
  X(JLT) X(JLE) X(JGT) X(JGE) X(JEQ) X(JNE)                                          \
  /* A counting loop's step and test: R[a0] += a3 & 16 ? -1 : 1, then as JCMP    */  \
  /* (a3 & 1: K operand; (a3 >> 1) & 7: < <= > >= == !=), jumping when it holds. */  \
  X(LOOPSTEP)                                                                         \
  /* LOOPSTEP's usual form, with no flags to test: R[a0] += 1, then if R[a0] <    */ \
  /* (a3 ? K : R)[a2], ip += a1.                                                  */ \
  X(LOOPINC)

enum SQOpcode : uint8_t {
#define SQ_OP_ENUM(name) OP_##name,
  SQ_OPCODES(SQ_OP_ENUM)
#undef SQ_OP_ENUM
  OP__COUNT
};

struct SQInstruction {
  uint8_t op;
  uint8_t a0;
  uint8_t a2;
  uint8_t a3;
  int32_t a1;
};

const uint8_t kNoReg = 0xFF;

// GETG and PREPCALLG keep in a2 and a3, GETK, PREPCALLK and SETG in a3, where
// their lookup last found its name; a saved function carries none of that.
inline SQInstruction WithoutLookupHint(SQInstruction i) {
  switch (i.op) {
    case OP_GETG: case OP_PREPCALLG: i.a2 = 0; i.a3 = 0; break;
    case OP_GETK: case OP_PREPCALLK: case OP_SETG: i.a3 = 0; break;
    default: break;
  }
  return i;
}

// The jumps on a comparison come in the order of JCMP's comparison codes.
inline bool IsCompareJump(uint8_t op) { return op >= OP_JLT && op <= OP_JNE; }
inline int CompareCode(uint8_t jump) { return jump - OP_JLT; }
// Every comparison answers one of less, equal or greater, so "not <" is ">="
// whatever the operands: a jump negates by swapping its comparison.
inline uint8_t NegatedCompareJump(uint8_t jump) {
  static const uint8_t kNegated[] = {OP_JGE, OP_JGT, OP_JLE, OP_JLT, OP_JNE, OP_JEQ};
  return kNegated[CompareCode(jump)];
}
// The form of a binary operator with an integer constant in the instruction,
// or OP__COUNT when it has none.
inline uint8_t ImmediateForm(uint8_t op) {
  switch (op) {
    case OP_ADD: return OP_ADDI;
    case OP_SUB: return OP_SUBI;
    case OP_MUL: return OP_MULI;
    case OP_DIV: return OP_DIVI;
    case OP_MOD: return OP_MODI;
    case OP_BAND: return OP_BANDI;
    case OP_BOR: return OP_BORI;
    case OP_BXOR: return OP_BXORI;
    case OP_SHL: return OP_SHLI;
    case OP_SHR: return OP_SHRI;
    case OP_USHR: return OP_USHRI;
    default: return OP__COUNT;
  }
}
// JCMP's a3 flag: jump when the comparison holds (a loop's closing test).
const uint8_t kJumpWhenHolds = 16;
