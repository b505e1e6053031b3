// threads: newthread, call, suspend, wakeup, getstatus, getstackinfos
function counter(n) {
  for (local i = 0; i < n; i++) suspend(i * 10);
  return "done";
}
local t = newthread(counter);
print(typeof t + " " + t.getstatus() + "\n");
print(t.call(3) + " " + t.getstatus() + "\n");
print(t.wakeup() + " " + t.wakeup() + "\n");
print(t.wakeup() + " " + t.getstatus() + "\n");

function echo() {
  local got = suspend("ready");
  return "got " + got;
}
local e = newthread(echo);
print(e.call() + " " + e.wakeup("ping") + "\n");

local holder = {};
function whoami() { return holder.th.getstatus(); }
holder.th <- newthread(whoami);
print(holder.th.call() + "\n");

function deep(a) {
  local marker = a * 2;
  suspend(0);
}
local d = newthread(deep);
d.call(21);
local si = null;
for (local level = 0; level < 4 && si == null; level++) {
  local info = d.getstackinfos(level);
  if (info != null && info.func == "deep") si = info;
}
print(si.func + " " + si.locals.marker + " " + si.locals.a + " " + si.line + "\n");
print((d.getstackinfos(5) == null) + " " + d.getstatus() + "\n");
d.wakeup();
print(d.getstatus() + "\n");

try { t.wakeup(); } catch (err) print("E1: " + err + "\n");
try { d.getstackinfos(); } catch (err) print("E2: " + err + "\n");
try { d.getstackinfos("x"); } catch (err) print("E3: " + err + "\n");
