// Reference counting frees acyclic data at once; the collector frees cycles.
#include "core_fixture.h"

namespace {
int g_released = 0;
SQInteger CountRelease(SQUserPointer, SQInteger) {
  g_released++;
  return 0;
}
SQInteger SetHook(HSQUIRRELVM v) {
  sq_setreleasehook(v, 2, CountRelease);
  return 0;
}
}  // namespace

class GcTest : public CoreTest {
 protected:
  // A host-held weak reference to the root slot `name`.
  HSQOBJECT WeakGlobal(const char* name) {
    PushGlobal(name);
    sq_weakref(v, -1);
    HSQOBJECT h;
    sq_getstackobj(v, -1, &h);
    sq_addref(v, &h);
    sq_pop(v, 2);
    return h;
  }
  bool Alive(HSQOBJECT& w) {
    sq_pushobject(v, w);
    sq_getweakrefval(v, -1);
    bool alive = sq_gettype(v, -1) != OT_NULL;
    sq_pop(v, 2);
    return alive;
  }
};

TEST_F(GcTest, CyclesSurviveCountingAndAreFreedByTheCollector) {
  ASSERT_TRUE(Run(
      "a <- {}; local b = {}; a.other <- b; b.other <- a;\n"
      "arr <- [0]; arr[0] = arr;\n"
      "class K { me = null; } inst <- K(); inst.me = inst;\n"));
  HSQOBJECT wa = WeakGlobal("a"), warr = WeakGlobal("arr"), winst = WeakGlobal("inst");
  ASSERT_TRUE(Run("delete a; delete arr; delete inst;")) << LastError();
  EXPECT_TRUE(Alive(wa));
  EXPECT_TRUE(Alive(warr));
  EXPECT_TRUE(Alive(winst));
  EXPECT_GE(sq_collectgarbage(v), 4);
  EXPECT_FALSE(Alive(wa));
  EXPECT_FALSE(Alive(warr));
  EXPECT_FALSE(Alive(winst));
  sq_release(v, &wa);
  sq_release(v, &warr);
  sq_release(v, &winst);
}

TEST_F(GcTest, ClosureCyclesThroughOuterVariablesAreCollected) {
  ASSERT_TRUE(Run(
      "function make() { local self = null; self = function() { return self; }; return self; }\n"
      "f <- make();\n"));
  HSQOBJECT w = WeakGlobal("f");
  ASSERT_TRUE(Run("delete f;"));
  EXPECT_TRUE(Alive(w));
  sq_collectgarbage(v);
  EXPECT_FALSE(Alive(w));
  sq_release(v, &w);
}

TEST_F(GcTest, ReachableDataSurvivesCollection) {
  ASSERT_TRUE(Run("keep <- {}; keep.self <- keep; keep.list <- [keep]; local g = function() { yield keep; }; gen <- g();"));
  HSQOBJECT w = WeakGlobal("keep");
  sq_collectgarbage(v);
  EXPECT_TRUE(Alive(w));
  EXPECT_TRUE(Run("if (resume gen != keep || keep.list[0] != keep) throw \"damaged\";")) << LastError();
  sq_release(v, &w);
}

TEST_F(GcTest, ReleaseHooksRunWhenLastReferenceGoesOrCycleIsCollected) {
  g_released = 0;
  sq_pushroottable(v);
  sq_pushstring(v, "hook", -1);
  sq_newclosure(v, SetHook, 0);
  sq_newslot(v, -3, SQFalse);
  sq_pop(v, 1);
  ASSERT_TRUE(Run("class C { other = null; }\n"
                  "local c = C(); hook(c); c = null;\n"))
      << LastError();
  EXPECT_EQ(g_released, 1);
  ASSERT_TRUE(Run("local a = C(), b = C(); hook(a); hook(b); a.other = b; b.other = a;"));
  EXPECT_EQ(g_released, 1);
  sq_collectgarbage(v);
  EXPECT_EQ(g_released, 3);
}

TEST_F(GcTest, HostReferencesKeepObjectsAcrossCollections) {
  ASSERT_TRUE(Run("held <- {}; held.me <- held;"));
  HSQOBJECT w = WeakGlobal("held");
  HSQOBJECT h;
  PushGlobal("held");
  sq_getstackobj(v, -1, &h);
  sq_addref(v, &h);
  sq_pop(v, 1);
  ASSERT_TRUE(Run("delete held;"));
  sq_collectgarbage(v);
  EXPECT_TRUE(Alive(w));
  EXPECT_TRUE(sq_release(v, &h));
  sq_collectgarbage(v);
  EXPECT_FALSE(Alive(w));
  sq_release(v, &w);
}
