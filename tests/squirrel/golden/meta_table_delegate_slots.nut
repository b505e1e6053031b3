// Assigning to a table with a delegate: the delegate takes a slot it has,
// otherwise the delegate's _set runs; `<-` makes the table's own slot.
// delete asks a delegate's _delslot first and otherwise removes the table's
// own slot, delegate or not.
local proto = {x = 1};
local t = {}.setdelegate(proto);
t.x = 5;
print(proto.x + " " + t.rawin("x") + "\n");
local logger = {_set = function(k, v) { print("set " + k + "=" + v + "\n"); }};
local u = {}.setdelegate(logger);
u.y = 3;
print(u.rawin("y") + "\n");
u.z <- 4;
print(u.z + "\n");
local env = {}.setdelegate(proto);
(function() { x = 7; }).bindenv(env)();
print(proto.x + " " + env.rawin("x") + "\n");
local own = {a = 1, b = 2}.setdelegate({});
print((delete own.a) + " " + own.len() + "\n");
local guarded = {a = 1}.setdelegate({_delslot = function(k) { print("del " + k + "\n"); return 9; }});
print((delete guarded.a) + " " + guarded.len() + "\n");
try { t.nothere = 1; } catch (e) print(e + "\n");
