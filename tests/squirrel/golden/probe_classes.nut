// classes: constructors with defaults, base calls, statics, attributes,
// metamethods on instances, cloning, and the errors of modifying classes
class A {
  x = 1;
  static S = 10;
  </ tag = "hi" /> y = 2;
  constructor(a = 5, b = "d") { x = a; print("A.ctor " + a + " " + b + "\n"); }
  function get() { return x; }
  function _tostring() { return "A(" + x + ")"; }
  function _add(o) { return A(x + o.x); }
  function _cmp(o) { return x <=> o.x; }
  function _typeof() { return "AType"; }
  function _cloned(orig) { ::print("cloned from " + orig.x + "\n"); }
}
class B extends A {
  constructor() { base.constructor(7); print("B.ctor\n"); }
  function get() { return base.get() * 100; }
  static function sf() { return "static"; }
}
local a = A();
local b = B();
local rows = [
  ["a.get()", @() a.get()], ["b.get()", @() b.get()], ["a", @() a], ["a + b", @() a + b], ["a < b", @() a < b],
  ["typeof a", @() typeof a], ["A.S", @() A.S], ["a.S", @() a.S], ["B.S", @() B.S], ["B.sf()", @() B.sf()],
  ["A.getattributes(\"y\").tag", @() A.getattributes("y").tag], ["A.getattributes(\"x\")", @() A.getattributes("x")],
  ["b instanceof A", @() b instanceof A], ["a instanceof B", @() a instanceof B], ["B.getbase() == A", @() B.getbase() == A],
  ["a.getclass() == A", @() a.getclass() == A], ["A.getbase()", @() A.getbase()], ["typeof A", @() typeof A],
  ["A.newfield <- 1", @() A.newfield <- 1],
  ["a.newfield <- 1", @() a.newfield <- 1], ["a.zzz = 1", @() a.zzz = 1], ["a.zzz", @() a.zzz],
  ["delete a.x", @() delete a.x], ["A(1, 2, 3)", @() A(1, 2, 3)],
  ["a.tostring()", @() a.tostring()], ["clone a", @() clone a], ["a.rawin(\"x\")", @() a.rawin("x")],
  ["\"get\" in a", @() "get" in a], ["typeof A.get", @() typeof A.get]
];
foreach (r in rows) {
  local out;
  try { out = r[1](); } catch (e) { out = "error: " + e; }
  print(r[0] + " -> " + out + "\n");
}
class Attr </ cls = "yes" /> { </ m = 1 /> meth = null; }
print(Attr.getattributes(null).cls + " " + Attr.getattributes("meth").m + " " + Attr.setattributes("meth", { m = 2 }).m + " " + Attr.getattributes("meth").m + "\n");
try { Attr.getattributes("nope"); } catch (e) print(e + "\n");
class Shared { arr = []; own = null; constructor() { own = []; } }
local s1 = Shared(), s2 = Shared();
s1.arr.append(1); s1.own.append(1);
print(s2.arr.len() + " " + s2.own.len() + "\n");
class Ret { constructor() { return 5; } }
print(typeof Ret() + "\n");
class Base { function who() { return "base"; } function call() { return who(); } }
class Der extends Base { function who() { return "der"; } }
print(Der().call() + " " + Base.who() + "\n");
class Counter { static cnt = [0]; constructor() { cnt[0]++; } }
Counter(); Counter();
print(Counter.cnt[0] + "\n");
class Dyn {
  function _get(k) { if (k == "known") return "got " + k; if (typeof k == "integer") return k * 10; throw null; }
  function _set(k, v) { ::print("set " + k + "=" + v + "\n"); }
  function _call(o, x) { return "called " + x; }
  function _unm() { return "neg"; }
  function _mul(o) { return "mul " + o; }
  function _div(o) { return "div " + o; }
  function _modulo(o) { return "mod " + o; }
  function _sub(o) { return "sub " + o; }
  function _nexti(p) { if (p == null) return 0; return p < 2 ? p + 1 : null; }
}
local d = Dyn();
print(d.known + "\n");
d.other = 5;
try { print(d.missing); } catch (e) print(e + "\n");
print(d(42) + " " + (-d) + " " + (d * 2) + " " + (d / 3) + " " + (d % 4) + " " + (d - 5) + "\n");
foreach (k, v in d) print(k + "=" + v + " ");
print("\n");
class Members { a = 1; function f() {} static s = 3; }
local n = 0;
foreach (k, v in Members) n++;
print(n + "\n");
class Ctor { constructor(...) { print("varargs ctor " + vargv.len() + "\n"); } }
Ctor(1, 2, 3);
