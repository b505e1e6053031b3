// base and standard library functions: math results and their types, split,
// strip, escape, startswith/endswith, regexp search/match/capture, getstackinfos,
// function introspection, table delegates and weak references
function show(v) {
  if (typeof v == "array") { local s = "["; foreach (i, x in v) s += (i ? "," : "") + "'" + x + "'"; return s + "]"; }
  if (typeof v == "table" && "begin" in v) return "{" + v.begin + "," + v.end + "}";
  return typeof v + " " + v;
}
local rows = [
  ["abs(-5)", @() abs(-5)], ["abs(-5.5)", @() abs(-5.5)], ["fabs(-5)", @() fabs(-5)], ["sqrt(16)", @() sqrt(16)],
  ["sqrt(2)", @() sqrt(2)], ["pow(2, 10)", @() pow(2, 10)], ["floor(-2.5)", @() floor(-2.5)], ["ceil(2.1)", @() ceil(2.1)],
  ["floor(5)", @() floor(5)], ["atan2(1, 1)", @() atan2(1, 1)], ["exp(1)", @() exp(1)], ["log10(1000)", @() log10(1000)],
  ["PI", @() PI], ["RAND_MAX", @() RAND_MAX], ["typeof rand()", @() typeof rand()], ["abs(\"x\")", @() abs("x")],
  ["split(\"a b\\tc\", \" \\t\")", @() split("a b\tc", " \t")],
  ["lstrip(\" \\t\\na \")", @() lstrip(" \t\na ")], ["rstrip(\" a \\r\\n\")", @() rstrip(" a \r\n")],
  ["escape(...)", @() escape("a\"b\\c\n\t\x01")], ["startswith(\"he\", \"hello\")", @() startswith("he", "hello")],
  ["endswith(\"\", \"\")", @() endswith("", "")],
  ["regexp(\"a(b+)c\").match(\"xabbc\")", @() regexp("a(b+)c").match("xabbc")],
  ["regexp(\"a(b+)c\").search(\"xxabbbcyy\")", @() regexp("a(b+)c").search("xxabbbcyy")],
  ["regexp(\"a(b+)c\").capture(\"nomatch\")", @() regexp("a(b+)c").capture("nomatch")],
  ["regexp(\"a(b+)c\").subexpcount()", @() regexp("a(b+)c").subexpcount()],
  ["regexp(\"^\\\\d+$\").match(\"12a\")", @() regexp("^\\d+$").match("12a")],
  ["regexp(\"\\\\w+\").search(\"  foo bar\", 3)", @() regexp("\\w+").search("  foo bar", 3)],
  ["regexp(\"[^a-c]+\").search(\"abxyz\")", @() regexp("[^a-c]+").search("abxyz")],
  ["regexp(\"x{2,3}\").search(\"axxxxb\")", @() regexp("x{2,3}").search("axxxxb")],
  ["regexp(\"(?:ab)+\").search(\"xababy\")", @() regexp("(?:ab)+").search("xababy")],
  ["regexp(\"\\\\bfoo\\\\b\").search(\"a foo b\")", @() regexp("\\bfoo\\b").search("a foo b")],
  ["regexp(\"(a|bc)+\").search(\"xbcabcz\")", @() regexp("(a|bc)+").search("xbcabcz")],
  ["regexp(\"b$\").search(\"ab\")", @() regexp("b$").search("ab")], ["regexp(\"^b\").search(\"ab\")", @() regexp("^b").search("ab")],
  ["regexp(\"[a\\\\-z]+\").search(\"b-az\")", @() regexp("[a\\-z]+").search("b-az")]
];
foreach (r in rows) {
  local out;
  try { out = show(r[1]()); } catch (e) { out = "error: " + e; }
  print(r[0] + " -> " + out + "\n");
}
local cap = regexp("(\\d+)-(\\d+)").capture("tel 12-345");
foreach (c in cap) print(c.begin + "," + c.end + " ");
print("\n");
function info() { local si = getstackinfos(1); return si.func + " " + si.line + " " + si.src; }
function caller() { return info(); }
print(caller() + " " + getstackinfos(100) + "\n");
function lp() { local x = 5, y = "s"; local si = getstackinfos(1); local names = []; foreach (k, v in si.locals) names.append(k + "=" + v); names.sort(); foreach (n in names) if (n.find("this") != 0) print(n + ";"); print("\n"); }
lp();
function named(x, y = 2) {}
local inf = named.getinfos();
print(inf.name + " " + inf.parameters.len() + " " + inf.parameters[1] + " " + inf.defparams.len() + " "  + inf.native + " " + print.getinfos().native + "\n");
local ctx = { v = 42 };
function usethis() { return this.v; }
print(usethis.call(ctx) + " " + usethis.acall([ctx]) + " " + usethis.pcall(ctx) + " " + usethis.bindenv(ctx)() + "\n");
local cnt = 0;
function nextval() { return ++cnt; }
function dp(a, b = nextval()) { return a + ":" + b; }
print(dp(1) + " " + dp(1) + " " + dp(1, 9) + " " + cnt + "\n");
function fact(n) { return n <= 1 ? 1 : n * callee()(n - 1); }
print(fact(5) + "\n");
local tb = { a = 1 };
local d = { function hi() { return "hi " + this.a; }, x = 99 };
tb.setdelegate(d);
print(tb.hi() + " " + tb.x + " " + tb.rawin("x") + " " + (tb.getdelegate() == d) + " " + tb.rawget("a") + "\n");
try { tb.rawget("x"); } catch (e) print(e + "\n");
try { tb.setdelegate(5); } catch (e) print(e + "\n");
local wt = {}; local w = wt.weakref();
print(typeof w + " " + (w.ref() == wt) + " " + (5).weakref() + "\n");
wt = null;
print(w.ref() + "\n");
local cyc = {}; cyc.self <- cyc; local w2 = cyc.weakref(); cyc = null;
print((w2.ref() != null) + " " + typeof collectgarbage() + " " + w2.ref() + "\n");
print(_version_ + " " + _versionnumber_ + " " + _intsize_ + " " + _floatsize_ + " " + _charsize_ + "\n");
