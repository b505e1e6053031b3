// A function's body is one statement; a block is only the usual case.
function min(x, y) return x < y ? x : y;
print(min(3, 4) + " " + min(9, 2) + "\n");
function sign(n) if (n < 0) return -1; else if (n > 0) return 1; else return 0;
print(sign(-5) + " " + sign(0) + " " + sign(7) + "\n");
function count(n) for (local i = 0; i < n; i++) print(i);
count(3);
print("\n");
function nothing() ;
print((nothing() == null) + "\n");
local function fact(n) return n < 2 ? 1 : n * fact(n - 1);
print(fact(6) + "\n");
local t = { k = 1, function twice(x) return 2 * x };
print(t.twice(21) + " " + t.k + "\n");
class P {
  v = 5;
  function get() return v;
  function add(n) return v + n;
}
print(P().get() + " " + P().add(2) + "\n");
local f = function(a) return a * a;
print(f(7) + "\n");
function throws() throw "from a bare body";
try { throws(); } catch (e) print(e + "\n");
// The statement may be a block with locals of its own, and a body may nest.
function outer(a) { local b = a + 1; function inner(c) return c * b; return inner(a); }
print(outer(3) + "\n");
