// default delegate of arrays
function show(arr) {
  local s = "";
  foreach (i, v in arr) s += (i ? "," : "") + v;
  print("[" + s + "]\n");
}
local a = [10, 20, 30];
print(a.len() + " " + a.top() + "\n");
a.insert(1, 15);
a.insert(4, 40);
a.insert(0.5, 5);
show(a);
print(a.remove(0) + " " + a.remove(0) + " " + a.len() + "\n");
a.push(50);
a.append(60);
show(a);
print(a.pop() + " " + a.len() + "\n");
show(a.slice(1));
show(a.slice(-2));
show(a.slice(1, -1));
show(a.slice(2, 2));
show(a.slice(0));
a.extend([70, 80]);
show(a);
a.resize(2);
show(a);
a.resize(4, 0);
show(a);
a.resize(5);
print(a.len() + " " + (a[4] == null) + "\n");
a.reverse();
print(a.len() + " " + (a[0] == null) + " " + a[4] + "\n");
local r = [1, 2, 3];
r.reverse();
show(r);
local e = [];
e.reverse();
print(e.len() + "\n");

show([1, 2, 3].map(@(x) x * 2));
local b = [1, 2, 3];
print((b.apply(@(x) x + 1) == null) + "\n");
show(b);
print([1, 2, 3, 4].reduce(@(p, c) p + c) + " " + ([].reduce(@(p, c) p + c) == null) + " " + [7].reduce(@(p, c) p + c) + "\n");
show([1, 2, 3, 4, 5, 6].filter(@(i, v) v % 2 == 0));
show(["a", "b", "c"].filter(@(i, v) i < 2));
show([].map(@(x) x));

local f = [1, "a", 2.0, null, "a"];
print(f.find("a") + " " + f.find(2) + " " + f.find(null) + " " + (f.find("zz") == null) + " " + (f.find(3) == null) + "\n");
local t = {};
print([{}, t].find(t) + "\n");
f.clear();
print(f.len() + "\n");

local z = array(3, "z");
show(z);
print(array(0).len() + " " + array(2.9).len() + " " + (array(2)[1] == null) + "\n");

local errs = [
  function() { return a.insert(6, 0); },
  function() { return a.insert(-1, 0); },
  function() { return a.slice(3, 1); },
  function() { return a.slice(0, 6); },
  function() { return a.slice(-6); },
  function() { return a.insert("x", 1); },
  function() { return a.extend(5); },
  function() { return a.push(); },
  function() { return a.push(1, 2); },
  function() { return a.find(); },
  function() { return array("3"); }
];
foreach (i, fn in errs) {
  try { fn(); print(i + ": no error\n"); }
  catch (err) print(i + ": " + err + "\n");
}
// these must raise; their texts are left unchecked
foreach (fn in [function() { return a.remove(5); }, function() { return a.remove(-1); },
                function() { return [].pop(); }, function() { return [].top(); }, function() { return array(-1); }]) {
  try { fn(); print("no error\n"); }
  catch (err) print("raised " + typeof err + "\n");
}
