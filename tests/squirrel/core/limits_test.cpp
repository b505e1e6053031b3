// Runaway scripts, hostile bytecode streams, and threads driven by the host.
#include <vector>

#include "core_fixture.h"

TEST_F(CoreTest, UnboundedRecursionRaisesStackOverflow) {
  EXPECT_FALSE(Run("function f(n) { return 1 + f(n + 1); } f(0);"));
  EXPECT_EQ(LastError(), "stack overflow");
  EXPECT_FALSE(Run("local t = {}; t.setdelegate({_get = function(k) { return this[k + \"x\"]; }}); t.a;"));
  EXPECT_FALSE(LastError().empty());
  EXPECT_TRUE(Run("local x = 1;"));
}

// Script calls nest 262,144 frames deep (the main chunk is the first); frames
// with many registers run out of the 2,097,152-value stack sooner.
TEST_F(CoreTest, ScriptRecursionStopsAtTheDocumentedDepth) {
  ASSERT_TRUE(Run("depth <- 0; function f() { ::depth++; f(); }\n"
                  "try { f(); } catch (e) { ::msg <- e; }"));
  PushGlobal("depth");
  SQInteger depth = 0;
  sq_getinteger(v, -1, &depth);
  sq_pop(v, 1);
  EXPECT_EQ(depth, 262143);
  std::string wide = "depth <- 0; function g() { ::depth++; ";
  for (int i = 0; i < 200; i++) wide += "local v" + std::to_string(i) + " = " + std::to_string(i) + "; ";
  wide += "g(); }\ntry { g(); } catch (e) { ::msg <- e; }";
  ASSERT_TRUE(Run(wide));
  PushGlobal("depth");
  sq_getinteger(v, -1, &depth);
  sq_pop(v, 1);
  EXPECT_GT(depth, 9000);
  EXPECT_LT(depth, 11000);
  PushGlobal("msg");
  const SQChar* msg = nullptr;
  sq_getstring(v, -1, &msg);
  EXPECT_STREQ(msg, "stack overflow");
  sq_pop(v, 1);
}

// Runs and native calls nest on the C stack whatever thread runs them: the
// limit counts them across threads, so recursion through threads, natives and
// metamethods ends with an error instead of overflowing the C stack, and the
// count is whole again afterwards (also after threads suspended mid-way).
TEST_F(CoreTest, NativeRecursionStopsWithNativeStackOverflowAcrossThreads) {
  struct Case {
    const char* name;
    const char* src;
    const char* error;
  } cases[] = {
      {"thread call", "function go() { ::depth++; local g = newthread(go); g.call(); } go();", "Native stack overflow"},
      {"thread wakeup",
       "function go() { ::depth++; local g = newthread(function() { suspend(); go(); }); g.call(); g.wakeup(); } go();",
       "Native stack overflow"},
      {"closure call", "function go() { ::depth++; go.call(this); } go();", "Native stack overflow"},
      {"map", "function go(x) { ::depth++; return [x].map(go); } go(0);", "Native stack overflow"},
      {"metamethod",
       "local t = {}; t.setdelegate({ _get = function(k) { ::depth++; return t[k]; } }); t.x;",
       "Native stack overflow"},
      {"generator", "function gen() { ::depth++; foreach (v in gen()) yield v; yield 1; } foreach (v in gen()) {}",
       "Native stack overflow"},
      // Each sort reports its comparator's failure as its own.
      {"sort", "function cmp(a, b) { ::depth++; [2, 1].sort(cmp); return 0; } [2, 1].sort(cmp);",
       "compare func failed"},
  };
  for (const Case& c : cases) {
    SQInteger reached[2] = {0, 0};
    for (SQInteger& r : reached) {
      ASSERT_TRUE(Run("depth <- 0;"));
      EXPECT_FALSE(Run(c.src)) << c.name;
      EXPECT_EQ(LastError(), c.error) << c.name;
      PushGlobal("depth");
      sq_getinteger(v, -1, &r);
      sq_pop(v, 1);
    }
    EXPECT_GT(reached[0], 40) << c.name;
    EXPECT_LE(reached[0], 200) << c.name;
    EXPECT_EQ(reached[0], reached[1]) << c.name;
  }
  // Well inside the limit, nesting through threads works.
  EXPECT_TRUE(Run("function go(n) { if (n == 0) return 0; local g = newthread(go); return 1 + g.call(n - 1); }"
                  "if (go(60) != 60) throw \"wrong\";"));
}

TEST_F(CoreTest, InstructionBudgetStopsLoopsAndCannotBeCaught) {
  sq_setinstructionbudget(v, 100000);
  EXPECT_FALSE(Run("while (true) { try { while (true) {} } catch (e) {} }"));
  EXPECT_EQ(LastError(), "instruction budget exhausted");
  sq_setinstructionbudget(v, 0);
  EXPECT_TRUE(Run("for (local i = 0; i < 200000; i++) {}"));
}

// A thread runs on the budget of the VM that runs it, whether called or woken
// up, and its exhaustion is no more catchable than the VM's own.
TEST_F(CoreTest, InstructionBudgetHoldsInsideThreads) {
  const char* scripts[] = {
      "local t = newthread(function() { for (local i = 0; i < 3000000; i++) {} });"
      "try { t.call(); } catch (e) {}",
      "local t = newthread(function() { suspend(); for (local i = 0; i < 3000000; i++) {} });"
      "t.call(); try { t.wakeup(); } catch (e) {}",
      "local t = newthread(function() { try { suspend(); } catch (e) {} for (local i = 0; i < 3000000; i++) {} });"
      "t.call(); try { t.wakeupthrow(\"stop\", false); } catch (e) {}",
      // Many short threads add up.
      "for (local n = 0; n < 300; n++) newthread(function() { for (local i = 0; i < 10000; i++) {} }).call();",
  };
  for (const char* src : scripts) {
    sq_setinstructionbudget(v, 100000);
    EXPECT_FALSE(Run(src)) << src;
    EXPECT_EQ(LastError(), "instruction budget exhausted") << src;
  }
  sq_setinstructionbudget(v, 0);
  EXPECT_TRUE(Run(scripts[0]));
}

namespace {
int periods_granted = 0;
int periods_left = 0;
SQBool GrantPeriod(HSQUIRRELVM) {
  if (periods_left == 0) return SQFalse;
  --periods_left;
  ++periods_granted;
  return SQTrue;
}
}  // namespace

// With a hook the budget is a period: the host is asked after each one, and the
// script stops (uncatchably) only when the host says so.
TEST_F(CoreTest, BudgetHookGrantsPeriodsUntilItRefuses) {
  sq_setinstructionbudget(v, 1000);
  sq_setbudgethook(v, GrantPeriod);
  periods_granted = 0;
  periods_left = 1000000;
  EXPECT_TRUE(Run("local n = 0; for (local i = 0; i < 100000; i++) { n += i; } return n;"));
  EXPECT_GE(periods_granted, 100);

  periods_granted = 0;
  periods_left = 5;
  EXPECT_FALSE(Run("while (true) { try { while (true) {} } catch (e) {} }"));
  EXPECT_EQ(LastError(), "instruction budget exhausted");
  EXPECT_EQ(periods_granted, 5);
  sq_setbudgethook(v, nullptr);
  sq_setinstructionbudget(v, 0);
}

namespace {
struct Buffer {
  std::vector<unsigned char> bytes;
  size_t pos = 0;
};
SQInteger WriteBuf(SQUserPointer up, SQUserPointer data, SQInteger n) {
  Buffer* b = (Buffer*)up;
  b->bytes.insert(b->bytes.end(), (unsigned char*)data, (unsigned char*)data + n);
  return n;
}
SQInteger ReadBuf(SQUserPointer up, SQUserPointer data, SQInteger n) {
  Buffer* b = (Buffer*)up;
  if (b->pos + (size_t)n > b->bytes.size()) return -1;
  memcpy(data, b->bytes.data() + b->pos, (size_t)n);
  b->pos += (size_t)n;
  return n;
}
}  // namespace

TEST_F(CoreTest, CompiledClosuresRoundTripAndDamagedStreamsAreRejected) {
  const char* src = "local k = 5; function twice(x) { return x * 2; } return twice(k) + 1.5;";
  ASSERT_EQ(sq_compilebuffer(v, src, (SQInteger)strlen(src), "stream", SQFalse), SQ_OK);
  Buffer buf;
  ASSERT_EQ(sq_writeclosure(v, WriteBuf, &buf), SQ_OK);
  sq_pop(v, 1);
  ASSERT_EQ(sq_readclosure(v, ReadBuf, &buf), SQ_OK);
  sq_pushroottable(v);
  ASSERT_EQ(sq_call(v, 1, SQTrue, SQFalse), SQ_OK);
  SQFloat f = 0;
  sq_getfloat(v, -1, &f);
  EXPECT_FLOAT_EQ(f, 11.5f);
  sq_pop(v, 2);

  // Every truncation and a corrupted body must fail cleanly.
  for (size_t cut = 0; cut < buf.bytes.size(); cut += 7) {
    Buffer part;
    part.bytes.assign(buf.bytes.begin(), buf.bytes.begin() + (long)cut);
    EXPECT_TRUE(SQ_FAILED(sq_readclosure(v, ReadBuf, &part))) << cut;
  }
  for (size_t at = 20; at < buf.bytes.size(); at += 13) {
    Buffer bad = buf;
    bad.bytes[at] ^= 0xFF;
    bad.pos = 0;
    if (SQ_SUCCEEDED(sq_readclosure(v, ReadBuf, &bad))) {
      sq_pushroottable(v);
      sq_call(v, 1, SQFalse, SQFalse);
      sq_pop(v, 1);
    }
  }
  EXPECT_EQ(sq_gettop(v), 0);
}

namespace {
SQInteger Suspend(HSQUIRRELVM v) {
  sq_push(v, 2);
  return sq_suspendvm(v);
}
}  // namespace

// Lookups by name remember where they found it; saving a function that has
// run must still give the bytes it gave before.
TEST_F(CoreTest, SavedClosureBytesDoNotDependOnHavingRun) {
  const char* src =
      "class P { n = 0; function add(k) { n += k; return n; } }"
      "local p = P(); function twice(x) { return x * 2; }"
      "g <- 0; for (local i = 0; i < 3; i++) g = twice(p.add(i)); return g;";
  ASSERT_EQ(sq_compilebuffer(v, src, (SQInteger)strlen(src), "hints", SQFalse), SQ_OK);
  Buffer before, after;
  ASSERT_EQ(sq_writeclosure(v, WriteBuf, &before), SQ_OK);
  sq_pushroottable(v);
  ASSERT_EQ(sq_call(v, 1, SQTrue, SQFalse), SQ_OK);
  SQInteger g = 0;
  sq_getinteger(v, -1, &g);
  EXPECT_EQ(g, 6);
  sq_pop(v, 1);
  ASSERT_EQ(sq_writeclosure(v, WriteBuf, &after), SQ_OK);
  sq_pop(v, 1);
  EXPECT_TRUE(before.bytes == after.bytes);
}

TEST_F(CoreTest, HostDrivenThreadSuspendsAndWakesUp) {
  sq_pushroottable(v);
  sq_pushstring(v, "yieldto", -1);
  sq_newclosure(v, Suspend, 0);
  sq_newslot(v, -3, SQFalse);
  sq_pop(v, 1);
  ASSERT_TRUE(Run("function worker(a) { local b = yieldto(a + 1); return b * 10; }"));
  HSQUIRRELVM t = sq_newthread(v, 256);
  PushGlobal("worker");
  sq_move(t, v, -1);
  sq_pop(v, 1);
  sq_pushroottable(t);
  sq_pushinteger(t, 4);
  ASSERT_EQ(sq_call(t, 2, SQTrue, SQFalse), SQ_OK);
  EXPECT_EQ(sq_getvmstate(t), SQ_VMSTATE_SUSPENDED);
  SQInteger x = 0;
  sq_getinteger(t, -1, &x);
  EXPECT_EQ(x, 5);
  sq_pop(t, 1);
  sq_pushinteger(t, 7);
  ASSERT_EQ(sq_wakeupvm(t, SQTrue, SQTrue, SQFalse, SQFalse), SQ_OK);
  sq_getinteger(t, -1, &x);
  EXPECT_EQ(x, 70);
  EXPECT_EQ(sq_getvmstate(t), SQ_VMSTATE_IDLE);
  EXPECT_TRUE(SQ_FAILED(sq_wakeupvm(t, SQFalse, SQFalse, SQFalse, SQFalse)));
  sq_pop(v, 1);
}

// A collection at every allocation makes long chains quadratic; keep them short there.
#ifdef SQ_GC_STRESS
#define CHAIN "3000"
#else
#define CHAIN "300000"
#endif

TEST_F(CoreTest, HostileScriptsFailCleanly) {
  struct Case {
    const char* src;
    const char* error;  // nullptr: must succeed
  } cases[] = {
      {"local t = null; for (local i = 0; i < " CHAIN "; i++) t = {next = t}; t = null;", nullptr},
      {"local s = \"x\"; while (true) s += s;", "not enough memory"},
      {"local a = []; a.resize(2000000000);", "not enough memory"},
      {"local d = \"\"; for (local i = 0; i < 3000; i++) d += \"(\"; compilestring(\"return \" + d);",
       "script nested too deeply"},
      {"local c = 0; local t = {}; t.setdelegate({_get = function(k) { c++; return t[k]; }}); t.x;", nullptr},
      // A closure dies while the variable it captured is still on the stack.
      {"function f() { local x = 1; local g = function() { return x; }; g = null; throw \"e\"; }"
       " for (local i = 0; i < 3; i++) try { f(); } catch (e) {}",
       nullptr},
  };
  for (const Case& c : cases) {
    bool ok = Run(c.src);
    if (c.error) {
      EXPECT_FALSE(ok) << c.src;
      EXPECT_EQ(LastError(), c.error) << c.src;
    } else if (!ok) {
      // Unbounded metamethod recursion may fail, but only with a message.
      EXPECT_FALSE(LastError().empty()) << c.src;
    }
  }
  EXPECT_TRUE(Run("local x = [1, 2, 3].len();"));
}

TEST_F(CoreTest, WakeupCanThrowIntoTheSuspendedThread) {
  sq_pushroottable(v);
  sq_pushstring(v, "yieldto", -1);
  sq_newclosure(v, Suspend, 0);
  sq_newslot(v, -3, SQFalse);
  sq_pop(v, 1);
  ASSERT_TRUE(Run("function worker() { try { yieldto(1); } catch (e) { return \"caught \" + e; } return \"normal\"; }"));
  HSQUIRRELVM t = sq_newthread(v, 256);
  PushGlobal("worker");
  sq_move(t, v, -1);
  sq_pop(v, 1);
  sq_pushroottable(t);
  ASSERT_EQ(sq_call(t, 1, SQTrue, SQFalse), SQ_OK);
  sq_pop(t, 1);
  sq_throwerror(t, "stop");
  ASSERT_EQ(sq_wakeupvm(t, SQFalse, SQTrue, SQFalse, SQTrue), SQ_OK);
  const SQChar* s = nullptr;
  ASSERT_EQ(sq_getstring(t, -1, &s), SQ_OK);
  EXPECT_STREQ(s, "caught stop");
  EXPECT_EQ(sq_getvmstate(t), SQ_VMSTATE_IDLE);
  sq_pop(v, 1);
}

TEST_F(CoreTest, GeneratorsFromTheHost) {
  ASSERT_TRUE(Run("function count(n) { for (local i = 0; i < n; i++) yield i; }"));
  PushGlobal("count");
  sq_pushroottable(v);
  sq_pushinteger(v, 2);
  ASSERT_EQ(sq_call(v, 2, SQTrue, SQFalse), SQ_OK);
  ASSERT_EQ(sq_gettype(v, -1), OT_GENERATOR);
  SQInteger values[3] = {-1, -1, -1};
  for (SQInteger& x : values) {
    if (SQ_FAILED(sq_resume(v, SQTrue, SQFalse))) break;
    sq_getinteger(v, -1, &x);
    sq_pop(v, 1);
  }
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 1);
  SQInteger state = -1;
  sq_getgeneratorstate(v, -1, &state);
  EXPECT_EQ(state, 0);
  EXPECT_TRUE(SQ_FAILED(sq_resume(v, SQTrue, SQFalse)));
  EXPECT_EQ(LastError(), "resuming dead generator");
  sq_pop(v, 2);
}
