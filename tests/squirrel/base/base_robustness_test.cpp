// Scripts that change an array or a thread under a native's feet, or hand it
// values at the edge of their range: each must end in a result or an error,
// never in a crash or a read outside the array.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "script_harness.h"

namespace {

struct Case {
  const char* name;
  const char* script;
  bool succeeds;
  const char* expected;  // printed output on success, the error text otherwise
};

const Case kCases[] = {
    {"sort whose compare empties the array",
     "local a = [3, 1, 2, 5, 4]; a.sort(function(x, y) { a.clear(); return x <=> y; });", false,
     "array resized during sort operation"},
    {"sort whose compare grows the array",
     "local a = [3, 1, 2]; a.sort(function(x, y) { a.push(0); return x <=> y; });", false,
     "array resized during sort operation"},
    {"sort whose compare returns no number", "[2, 1].sort(@(x, y) \"0.5\");", false,
     "numeric value expected as return value of the compare function"},
    {"map whose callback shrinks the array",
     "local a = [1, 2, 3, 4]; local r = a.map(function(x) { a.pop(); return x * 10; }); print(r.len() + \":\" + r[1]);",
     true, "2:20"},
    {"apply whose callback shrinks the array",
     "local a = [1, 2, 3, 4]; a.apply(function(x) { a.pop(); return x + 1; }); print(a.len() + \":\" + a[1]);", true,
     "2:3"},
    {"filter whose callback empties the array",
     "local a = [1, 2, 3]; local r = a.filter(function(i, x) { a.clear(); return true; }); print(r.len() + \":\" + r[0]);",
     true, "1:1"},
    {"reduce whose callback empties the array",
     "local a = [1, 2, 3]; print(a.reduce(function(p, c) { a.clear(); return p + c; }));", true, "3"},
    {"extend with itself doubles once", "local a = [1, 2]; a.extend(a); print(a.len() + \":\" + a[3]);", true, "4:2"},
    {"a finished thread runs again",
     "local t = newthread(function(x) { suspend(x); return x + 1; });"
     "print(t.call(1)); print(t.wakeup()); print(t.call(5)); print(t.wakeup());",
     true, "1256"},
    {"a thread cannot wake itself",
     "local h = {}; h.t <- newthread(function() { return h.t.wakeup(); }); h.t.call();", false,
     "cannot wakeup a running thread"},
    {"an error inside a thread reaches its caller and leaves it idle",
     "local t = newthread(function() { throw \"inner\"; }); try { t.call(); } catch (e) print(e + t.getstatus());",
     true, "inneridle"},
    {"print raises what _tostring raises", "class T { function _tostring() { throw \"no string\"; } } print(T());",
     false, "no string"},
    {"negative and huge stack levels answer null",
     "print((getstackinfos(-1) == null) + \" \" + (getstackinfos(0x7fffffff) == null));", true, "true true"},
    {"insert at the integer maximum", "[1].insert(0x7fffffff, 0);", false, "index out of range"},
    {"slice end at the integer maximum", "\"abc\".slice(0, 0x7fffffff);", false, "slice out of range"},
    {"slice start at the integer minimum", "[1, 2].slice(-0x7fffffff - 1);", false, "slice out of range"},
    {"tointeger with a base the C library refuses", "\"10\".tointeger(1);", false, "cannot convert the string"},
    {"tointeger with a base beyond 36", "\"10\".tointeger(37);", false, "cannot convert the string"},
    {"tochar of zero is a one-character string", "print((0).tochar().len());", true, "1"},
    {"string find keeps looking past an early partial match", "print(\"aab\".find(\"ab\"));", true, "1"},
    {"rawdelete of a missing key answers null", "print({}.rawdelete(\"k\") == null);", true, "true"},
    {"array of negative size", "array(-1);", false, "negative size"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BaseRobustness : public testing::TestWithParam<Case> {};

TEST_P(BaseRobustness, EndsInAResultOrAnError) {
  const Case& c = GetParam();
  ScriptHarness h;
  bool ok = h.run(c.script);
  ASSERT_EQ(ok, c.succeeds) << (ok ? h.out() : h.error_message());
  if (ok)
    EXPECT_EQ(h.out(), c.expected);
  else
    EXPECT_EQ(h.error_message(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, BaseRobustness, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; p++)
                             name += (isalnum((unsigned char)*p) ? *p : '_');
                           return name;
                         });

}  // namespace
