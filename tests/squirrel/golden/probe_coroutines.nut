// generators and threads: status strings, values passed through yield,
// suspend and wakeup, and the errors of resuming in the wrong state
function try_(f) { try { return f(); } catch (e) return "error: " + e; }
function g(n) { for (local i = 0; i < n; i++) yield i; return "done"; }
local it = g(2);
print(it.getstatus() + " " + (resume it) + " " + it.getstatus() + " " + (resume it) + "\n");
print((resume it) + " " + it.getstatus() + " " + try_(@() resume it) + "\n");
foreach (i, v in g(3)) print(i + ":" + v + " ");
print("\n");
local self = null;
function selfres() { yield resume self; }
self = selfres();
print(try_(@() resume self) + "\n");
function gerr() { yield 1; throw "generr"; }
local ge = gerr();
print((resume ge) + " " + try_(@() resume ge) + " " + ge.getstatus() + " " + typeof ge + "\n");
print(try_(@() resume 5) + "\n");
local th = newthread(function(a) {
  print("in thread " + a + "\n");
  local r = suspend("s1");
  print("woke " + r + "\n");
  local r2 = suspend("s2");
  return "end " + r2;
});
print(th.getstatus() + " " + typeof th + "\n");
print(th.call(10) + " " + th.getstatus() + "\n");
print(th.wakeup("w1") + "\n");
print(th.wakeup("w2") + " " + th.getstatus() + "\n");
print(try_(@() th.wakeup("w3")) + "\n");
local th2 = newthread(@() 5);
print(th2.call() + " " + th2.getstatus() + "\n");
print(try_(@() newthread(@() 1).call(1, 2, 3)) + "\n");
print(try_(@() newthread(5)) + "\n");
