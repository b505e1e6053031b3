// Stack effects of the public interface, as hosts rely on them.
#include <vector>

#include "core_fixture.h"

TEST_F(CoreTest, GetPopsKeyAndPushesValueOrFailsLeavingStackBalanced) {
  sq_newtable(v);
  sq_pushstring(v, "k", -1);
  sq_pushinteger(v, 7);
  ASSERT_EQ(sq_newslot(v, -3, SQFalse), SQ_OK);
  EXPECT_EQ(sq_gettop(v), 1);

  sq_pushstring(v, "k", -1);
  ASSERT_EQ(sq_get(v, -2), SQ_OK);
  EXPECT_EQ(sq_gettop(v), 2);
  SQInteger i = 0;
  ASSERT_EQ(sq_getinteger(v, -1, &i), SQ_OK);
  EXPECT_EQ(i, 7);
  sq_pop(v, 1);

  sq_pushstring(v, "missing", -1);
  EXPECT_TRUE(SQ_FAILED(sq_get(v, -2)));
  EXPECT_EQ(sq_gettop(v), 1);

  // sq_set never creates a slot.
  sq_pushstring(v, "other", -1);
  sq_pushinteger(v, 1);
  EXPECT_TRUE(SQ_FAILED(sq_set(v, -3)));
  EXPECT_EQ(sq_gettop(v), 1);
}

TEST_F(CoreTest, NextVisitsEveryEntryOnceAndKeepsTheIterator) {
  ASSERT_TRUE(Run("t <- {a = 1, b = 2, c = 3}; arr <- [10, 20, 30];"));
  struct Case {
    const char* global;
    SQInteger sum;
    SQInteger count;
  } cases[] = {{"t", 6, 3}, {"arr", 60, 3}};
  for (const Case& c : cases) {
    PushGlobal(c.global);
    sq_pushnull(v);
    SQInteger sum = 0, count = 0;
    while (SQ_SUCCEEDED(sq_next(v, -2))) {
      SQInteger x = 0;
      sq_getinteger(v, -1, &x);
      sum += x;
      count++;
      sq_pop(v, 2);
      ASSERT_EQ(sq_gettop(v), 2);
    }
    EXPECT_EQ(sum, c.sum) << c.global;
    EXPECT_EQ(count, c.count) << c.global;
    sq_pop(v, 2);
  }
}

TEST_F(CoreTest, CallPopsParamsKeepsClosureAndPushesResult) {
  ASSERT_TRUE(Run("function add(a, b) { return a + b; }"));
  PushGlobal("add");
  sq_pushroottable(v);
  sq_pushinteger(v, 2);
  sq_pushinteger(v, 40);
  ASSERT_EQ(sq_call(v, 3, SQTrue, SQFalse), SQ_OK);
  EXPECT_EQ(sq_gettop(v), 2);
  SQInteger r = 0;
  sq_getinteger(v, -1, &r);
  EXPECT_EQ(r, 42);
  EXPECT_EQ(sq_gettype(v, -2), OT_CLOSURE);
  sq_pop(v, 2);

  PushGlobal("add");
  sq_pushroottable(v);
  sq_pushinteger(v, 1);
  EXPECT_TRUE(SQ_FAILED(sq_call(v, 2, SQTrue, SQFalse)));
  EXPECT_EQ(sq_gettop(v), 1);
  EXPECT_EQ(LastError(), "wrong number of parameters");
}

namespace {
SQInteger NativeEcho(HSQUIRRELVM v) {
  sq_push(v, 2);
  return 1;
}
SQInteger NativeWithFreeVar(HSQUIRRELVM v) {
  // The free variable follows the arguments.
  sq_push(v, sq_gettop(v));
  return 1;
}
}  // namespace

TEST_F(CoreTest, ParamsCheckMessagesMatchTheReference) {
  sq_pushroottable(v);
  sq_pushstring(v, "echo", -1);
  sq_newclosure(v, NativeEcho, 0);
  sq_setparamscheck(v, 2, ".s");
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "either", -1);
  sq_newclosure(v, NativeEcho, 0);
  sq_setparamscheck(v, -2, ".n|b");
  sq_newslot(v, -3, SQFalse);
  sq_pop(v, 1);
  struct Case {
    const char* call;
    const char* message;
  } cases[] = {
      {"echo()", "wrong number of parameters"},
      {"echo(1)", "parameter 1 has an invalid type 'integer' ; expected: 'string'"},
      {"either(\"x\")", "parameter 1 has an invalid type 'string' ; expected: 'integer|float|bool'"},
      {"either()", "wrong number of parameters"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.call)) << c.call;
    EXPECT_EQ(LastError(), c.message) << c.call;
  }
  EXPECT_TRUE(Run("if (echo(\"ok\") != \"ok\" || either(1.5, 2) != 1.5) throw \"bad\";"));
}

TEST_F(CoreTest, NativeFreeVariablesArriveAfterArguments) {
  sq_pushroottable(v);
  sq_pushstring(v, "bound", -1);
  sq_pushstring(v, "free", -1);
  sq_newclosure(v, NativeWithFreeVar, 1);
  sq_newslot(v, -3, SQFalse);
  sq_pop(v, 1);
  EXPECT_TRUE(Run("if (bound(1) != \"free\") throw \"lost\";")) << LastError();
}

TEST_F(CoreTest, OutOfRangeIndicesAreHarmless) {
  EXPECT_EQ(sq_gettype(v, 5), OT_NULL);
  EXPECT_EQ(sq_gettype(v, -5), OT_NULL);
  EXPECT_TRUE(SQ_FAILED(sq_get(v, 1)));
  EXPECT_TRUE(SQ_FAILED(sq_call(v, 3, SQFalse, SQFalse)));
  sq_pop(v, 10);
  EXPECT_EQ(sq_gettop(v), 0);
  sq_remove(v, 3);
  EXPECT_EQ(sq_gettop(v), 0);
}

TEST_F(CoreTest, ClassesThroughTheInterface) {
  ASSERT_EQ(sq_newclass(v, SQFalse), SQ_OK);
  sq_pushstring(v, "field", -1);
  sq_pushinteger(v, 3);
  ASSERT_EQ(sq_newslot(v, -3, SQFalse), SQ_OK);
  ASSERT_EQ(sq_createinstance(v, -1), SQ_OK);
  sq_pushstring(v, "field", -1);
  ASSERT_EQ(sq_get(v, -2), SQ_OK);
  SQInteger x = 0;
  sq_getinteger(v, -1, &x);
  EXPECT_EQ(x, 3);
  sq_pop(v, 1);
  sq_push(v, -2);
  EXPECT_TRUE(sq_instanceof(v));
  sq_pop(v, 3);
  EXPECT_EQ(sq_gettop(v), 0);
}
