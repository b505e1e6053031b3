// default delegate of weak references
local t = { v = 1 };
local w = t.weakref();
print((w.ref() == t) + " " + typeof w.weakref() + " " + (w.weakref().ref() == t) + "\n");
local keep = [1, 2, 3];
local wk = keep.weakref();
print(wk.ref().len() + "\n");
t = null;
print((w.ref() == null) + " " + wk.ref().len() + "\n");
class C { v = 7; }
local c = C();
local wc = c.weakref();
print(wc.ref().v + "\n");
c = null;
print((wc.ref() == null) + "\n");
try { w.ref(1); } catch (e) print("E: " + e + "\n");
