// `local function f` declares f before its body is compiled, so the body can
// call itself through the local, also once the declaring function returned;
// a local assigned a function literal cannot.
local function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
print(fib(15) + "\n");
function maker() {
  local function down(n) { return n == 0 ? "bottom" : down(n - 1); }
  return down;
}
local d = maker();
print(d(50) + "\n");
// The body sees the variable, not a copy: rebinding it changes what it calls.
local function who() { return who == null ? "rebound" : "self"; }
local keep = who;
print(keep() + " ");
who = null;
print(keep() + "\n");
local lit = function() { return typeof lit; };
try { lit(); } catch (e) print(e + "\n");
