// default delegate of tables
local t = { a = 1, b = 2 };
print(t.len() + " " + t.rawget("a") + "\n");
t.rawset("c", 3);
print(t.c + " " + t.len() + " " + t.rawin("c") + " " + t.rawin("d") + "\n");
print(t.rawdelete("c") + " " + t.len() + " " + (t.rawdelete("c") == null) + "\n");
t.rawset(1, "int key");
print(t.rawget(1) + " " + t.rawin(1) + " " + t.len() + "\n");

// raw access goes past the delegate and its metamethods
local reads = [];
local writes = [];
local meta = {
  _get = function(k) { reads.push(k); return "meta " + k; },
  _set = function(k, v) { writes.push(k); }
};
local u = { own = 0 };
print((u.getdelegate() == null) + "\n");
u.setdelegate(meta);
print((u.getdelegate() == meta) + " " + u.missing + " " + reads.len() + "\n");
try { u.rawget("missing"); } catch (e) print("E1: " + e + "\n");
print(u.rawin("missing") + " " + u.rawin("own") + " " + reads.len() + "\n");
u.absent = 5;
u.rawset("direct", 6);
print(writes.len() + " " + writes[0] + " " + u.direct + " " + u.rawin("absent") + "\n");
u.setdelegate(null);
print((u.getdelegate() == null) + "\n");

t.clear();
print(t.len() + " " + t.rawin("a") + "\n");
local errs = [
  function() { return t.rawget(); },
  function() { return t.rawset("k"); },
  function() { return t.len(1); },
  function() { return t.setdelegate([]); },
  function() { return t.setdelegate("x"); }
];
foreach (i, f in errs) {
  try { f(); print(i + ": no error\n"); }
  catch (e) print(i + ": " + e + "\n");
}
