// the base library's global functions and constants
print(_version_ + " " + _versionnumber_ + " " + _charsize_ + " " + _intsize_ + " " + _floatsize_ + "\n");
print(type(1) + " " + type(1.5) + " " + type("s") + " " + type(null) + " " + type(true) + " " + type([]) + " " + type({}) + " " + type(print) + " " + type(function() {}) + "\n");
class Custom { function _typeof() { return "custom"; } }
print(typeof Custom() + " " + type(Custom()) + " " + type(Custom) + " " + type(newthread(print)) + "\n");

local a = array(3);
print(a.len() + " " + (a[2] == null) + " " + array(2, "z")[1] + "\n");

assert(true);
assert(1, "never shown");
foreach (cond in [false, null, 0]) {
  try { assert(cond); } catch (e) print("A: " + e + "\n");
}
try { assert(false, "custom message"); } catch (e) print("A2: " + e + "\n");

local f = compilestring("return 6 * 7;");
print(typeof f + " " + f() + "\n");
local g = compilestring("return getstackinfos(1).src;", "named.nut");
print(g() + " " + compilestring("return getstackinfos(1).src;")() + "\n");
print((compilestring("return this;")() == getroottable()) + "\n");
try { compilestring("local = ;"); } catch (e) print("compile error raised " + typeof e + "\n");

getroottable().newglobal <- 5;
print(newglobal + " " + ::newglobal + "\n");
local oldroot = getroottable();
// the swapped-in root carries what the next lines look up
local newroot = { getroottable = getroottable, setroottable = setroottable };
local prev = setroottable(newroot);
local now = getroottable();
setroottable(oldroot);
print((prev == oldroot) + " " + (now == newroot) + " " + (getroottable() == oldroot) + "\n");

const ANSWER = 42;
print(getconsttable().ANSWER + " " + (setconsttable(getconsttable()) == getconsttable()) + "\n");

print(typeof collectgarbage() + "\n");

function who() { return callee(); }
print((who() == who) + "\n");

function locals_here(p) {
  local first = 1;
  local second = "two";
  return getstackinfos(1);
}
local si = locals_here("param");
print(si.func + " " + si.line + " " + si.locals.first + si.locals.second + si.locals.p + " " + si.src + "\n");
function caller_of_caller() { return getstackinfos(2).func; }
print(caller_of_caller() + " " + (getstackinfos(100) == null) + "\n");

local errs = [
  function() { return print(); },
  function() { return print(1, 2); },
  function() { return type(); },
  function() { return array(); },
  function() { return getstackinfos("x"); },
  function() { return compilestring(5); },
  function() { return compilestring("return 1", 5); }
];
foreach (i, fn in errs) {
  try { fn(); print(i + ": no error\n"); }
  catch (e) print(i + ": " + e + "\n");
}
