// wakeupthrow: the error is raised at the suspend point, caught there or
// further out in the thread, or passed on to the caller unless propagate is
// false; an uncaught one is reported from the thread's own frames.
function worker() {
  try {
    suspend("waiting");
    print("not reached\n");
  } catch (e) {
    print("caught " + e + "\n");
  }
  return suspend("again");
}
local a = newthread(worker);
print(a.call() + "\n");
print(a.wakeupthrow("stop") + " " + a.getstatus() + "\n");
print(a.wakeup("fin") + " " + a.getstatus() + "\n");

function inner() { suspend("in"); }
function outer() {
  try { inner(); } catch (e) return "outer caught " + e.code;
}
local o = newthread(outer);
o.call();
print(o.wakeupthrow({code = 7}) + " " + o.getstatus() + "\n");

function plain() {
  suspend(1);
  return "unreachable";
}
local b = newthread(plain);
b.call();
try { b.wakeupthrow("boom"); } catch (e) print("caller caught " + e + "\n");
print(b.getstatus() + "\n");

local c = newthread(plain);
c.call();
local r = c.wakeupthrow("quiet", false);
print((r == null) + " " + c.getstatus() + "\n");

local d = newthread(worker);
d.call();
print(d.wakeupthrow("handled", false) + "\n");

try { b.wakeupthrow("x"); } catch (e) print("E1: " + e + "\n");
try { d.wakeupthrow(); } catch (e) print("E2: " + e + "\n");
try { d.wakeupthrow("x", 1); } catch (e) print("E3: " + e + "\n");
