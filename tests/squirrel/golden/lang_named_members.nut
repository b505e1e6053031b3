// Fields and methods reached through `this` by name: a method is never taken
// for a field, a weak reference is read through, and the same code serves
// instances of other classes and tables in turn.
class M {
  v = 1; r = null;
  function m() { return "m"; }
  function clobber() { try { m = 5; } catch (e) { return "refused: " + e; } return "assigned: " + m; }
  function bump() { v += 10; return v; }
  function target() { return r; }
}
class N { w = 0; v = 100; function bump() { v += 1; return v; } }
local a = M(), n = N(), t = { v = 7 };
print(a.clobber() + "\n" + a.clobber() + "\n" + a.m() + "\n");
print(a.bump() + " " + a.bump() + " " + M.bump.call(n) + " " + M.bump.call(t) + " " + M.bump.call(a) + "\n");
local obj = { name = "held" };
a.r = obj.weakref();
print(a.target().name + " " + typeof a.target() + "\n");
obj = null;
print((a.target() == null) + "\n");
