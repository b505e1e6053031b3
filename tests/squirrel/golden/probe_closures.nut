// captured variables: a loop variable is one slot shared by every closure made
// in the loop, a local declared inside the body is fresh per iteration; default
// parameter values are evaluated once, when the function is created
local fs = [];
for (local i = 0; i < 3; i++) fs.append(function() { return i; });
foreach (f in fs) print(f() + " ");
print("\n");
local gs = [];
foreach (i, v in [10, 20, 30]) gs.append(@() v);
foreach (g in gs) print(g() + " ");
print("\n");
local hs = [];
foreach (i, v in [10, 20, 30]) { local w = v; hs.append(@() w + i); }
foreach (h in hs) print(h() + " ");
print("\n");
local cnt = 0;
function nextval() { return ++cnt; }
function dp(a, b = nextval()) { return a + ":" + b; }
print(dp(1) + " " + dp(1) + " " + dp(1, 9) + " " + cnt + "\n");
local x = 1;
local function bump() { x++; return x; }
print(bump() + " " + bump() + " " + x + "\n");
function counter() { local n = 0; return { inc = @() ++n, get = @() n }; }
local c1 = counter(), c2 = counter();
c1.inc(); c1.inc(); c2.inc();
print(c1.get() + " " + c2.get() + "\n");
function va(a, ...) { local s = a + "/" + vargv.len(); foreach (v in vargv) s += "," + v; return s; }
print(va(1) + " " + va(1, 2, 3) + "\n");
function fact(n) { return n <= 1 ? 1 : n * callee()(n - 1); }
print(fact(5) + "\n");
function usek() { return K; }
const K = 5;
try { print(usek() + "\n"); } catch (e) print(e + "\n");
print(K + " " + getconsttable().K + "\n");
{
  const INNER = 7;
}
print(INNER + "\n");
