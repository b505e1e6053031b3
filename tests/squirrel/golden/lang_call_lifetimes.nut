// A called function stays alive for its whole call even when nothing else
// refers to it any more: anonymous calls, functions that remove or replace
// themselves, errors and tail calls on the way out.
print((function(x) { return x * 2; })(21) + "\n");
function selfremove(n) {
  delete getroottable().selfremove;
  collectgarbage();
  return n + ("selfremove" in getroottable() ? " still" : " gone");
}
print(selfremove(1) + "\n");
function replaced(n) {
  ::replaced = function(n) { return "new " + n; };
  collectgarbage();
  return n == 0 ? "old" : replaced(n - 1);
}
print(replaced(1) + " " + replaced(1) + "\n");
try {
  (function() { throw "from a call nobody holds"; })();
} catch (e) print(e + "\n");
function tail(n) { return n == 0 ? "done" : (function(k) { return tail(k); })(n - 1); }
print(tail(3) + "\n");
local gen = (function() { yield 1; yield 2; })();
print(resume gen + resume gen + "\n");
local holder = {};
holder.f <- function() { holder.f = null; collectgarbage(); return "held"; };
print(holder.f() + " " + (holder.f == null) + "\n");
