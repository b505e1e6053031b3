// A function remembers the root table of its thread when it is made: after
// setroottable, `::name` and the global fallback of functions made before the
// switch still reach the old root; functions made afterwards use the new one.
x <- "old x";
local oldroot = getroottable();
local newroot = { x = "new x", print = print };
local obj = { function fromBefore() { return x; } };
local before = @() ::x;
local prev = setroottable(newroot);
print((prev == oldroot) + " " + (getroottable() == newroot) + "\n");
print(::x + " " + before() + " " + obj.fromBefore() + "\n");
local after = @() ::x;
local obj2 = { function fromAfter() { return x; } };
local compiled = compilestring("return ::x;");
print(after() + " " + obj2.fromAfter() + " " + compiled() + "\n");
// An unqualified name looks in `this` first: here the main chunk's `this`,
// still the old root table.
print(x + "\n");
y <- 1;
print(("y" in oldroot) + " " + ("y" in newroot) + "\n");
setroottable(oldroot);
print(::x + " " + after() + "\n");
