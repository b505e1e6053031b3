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
  X(LINE)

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
// JCMP's a3 flag: jump when the comparison holds (a loop's closing test).
const uint8_t kJumpWhenHolds = 16;
