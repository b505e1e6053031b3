// default delegate of weak references
// Each look through a reference happens in a function of its own, so no
// temporary of the main chunk keeps the object alive afterwards.
function same(w, obj) { return w.ref() == obj; }
function dead(w) { return w.ref() == null; }
function twice(w) { return typeof w.weakref(); }
function field(w) { return w.ref().v; }
function length(w) { return w.ref().len(); }

local t = { v = 1 };
local w = t.weakref();
print(same(w, t) + " " + twice(w) + " " + same(w.weakref(), t) + "\n");
local keep = [1, 2, 3];
local wk = keep.weakref();
print(length(wk) + "\n");
t = null;
print(dead(w) + " " + length(wk) + "\n");
class C { v = 7; }
local c = C();
local wc = c.weakref();
print(field(wc) + "\n");
c = null;
print(dead(wc) + "\n");
try { w.ref(1); } catch (e) print("E: " + e + "\n");
// A weak reference stored in a table or array reads as the object it refers
// to, whichever way the slot is reached.
local target = [4, 5];
local holder = { w = target.weakref() };
local arr = [target.weakref()];
local names = ["w"];
print(typeof holder.w + " " + typeof holder[names[0]] + " " + typeof arr[0] + "\n");
