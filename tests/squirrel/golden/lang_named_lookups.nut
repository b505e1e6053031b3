// A read or write of a name (a global, a field through `this`, a member after
// a dot) finds the slot as it is now, however the table or instance behind the
// same code changed since it last ran: another table, a table that grew or
// lost the name, another class.
function readx() { return x; }
function setx(v) { x = v; }
function field(o) { return o.k; }

local t1 = { x = 1 }, t2 = {};
for (local i = 0; i < 40; i++) t2["pad" + i] <- i;
t2.x <- 2;
print(readx.call(t1) + " " + readx.call(t2) + " " + readx.call(t1) + " " + readx.call(t2) + "\n");
for (local i = 0; i < 300; i++) t1["more" + i] <- i;
print(readx.call(t1) + " " + readx.call(t2) + "\n");
delete t1.x;
t1.y <- 5;
t1.x <- 7;
print(readx.call(t1) + "\n");
delete t1.x;
t1.setdelegate({ x = "from the delegate" });
print(readx.call(t1) + "\n");
local w = { x = null };
w.x = t2.weakref();
print((readx.call(w) == t2) + "\n");

setx.call(t2, 20);
setx.call(t1, 10);
for (local i = 0; i < 300; i++) t2["grow" + i] <- i;
setx.call(t2, 21);
print(t1.rawin("x") + " " + t2.x + " " + t1.getdelegate().x + "\n");

class A { a = 1; b = 2; k = "A.k"; function set(v) { k = v; } function get() { return k; } }
class B { k = "B.k"; function set(v) { k = v; } function get() { return k; } }
local a = A(), b = B();
print(field(a) + " " + field(b) + " " + field({ k = "table" }) + " " + field(a) + "\n");
a.set("a2");
b.set("b2");
print(a.get() + " " + b.get() + " " + field(a) + " " + field(b) + "\n");
class C extends A { c = 3; k2 = 0; }
local c = C();
c.set("c2");
print(c.get() + " " + field(c) + " " + a.get() + "\n");
