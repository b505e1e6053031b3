// string and array methods at the edges of their index ranges, and the errors
// they raise
function show(v) {
  if (typeof v != "array") return typeof v + " " + v;
  local s = "[";
  foreach (i, x in v) s += (i ? "," : "") + x;
  return s + "]";
}
local s = "hello world";
local a = [1, 2, 3, 4, 5];
local rows = [
  ["s.slice(-5)", @() s.slice(-5)], ["s.slice(2, -2)", @() s.slice(2, -2)], ["s.slice(11)", @() s.slice(11)],
  ["s.slice(12)", @() s.slice(12)], ["s.slice(5, 2)", @() s.slice(5, 2)], ["s.slice(0, 100)", @() s.slice(0, 100)],
  ["s.slice(-100)", @() s.slice(-100)], ["s.slice(1.5)", @() s.slice(1.5)],
  ["s.find(\"o\")", @() s.find("o")], ["s.find(\"o\", 5)", @() s.find("o", 5)], ["s.find(\"zz\")", @() s.find("zz")],
  ["s.find(\"\")", @() s.find("")], ["\"\".find(\"\")", @() "".find("")], ["s.find(\"o\", 100)", @() s.find("o", 100)],
  ["s.find(\"o\", -1)", @() s.find("o", -1)], ["s[0]", @() s[0]], ["s[11]", @() s[11]], ["s.foo()", @() s.foo()],
  ["s.len(1)", @() s.len(1)], ["s.find(1)", @() s.find(1)],
  ["a.slice(1, 3)", @() a.slice(1, 3)], ["a.slice(-2)", @() a.slice(-2)], ["a.slice(3, 1)", @() a.slice(3, 1)],
  ["a.slice(0, 10)", @() a.slice(0, 10)], ["a[100]", @() a[100]], ["a[-1]", @() a[-1]],
  ["a.insert(7, 9)", @() a.insert(7, 9)], ["a.insert(-1, 9)", @() a.insert(-1, 9)],
  ["a.remove(10)", @() a.remove(10)], ["a.remove(-1)", @() a.remove(-1)], ["[].pop()", @() [].pop()],
  ["[].top()", @() [].top()], ["[1, 2].top()", @() [1, 2].top()], ["a.find(3)", @() a.find(3)],
  ["a.find(30)", @() a.find(30)], ["[1.0, 2].find(1)", @() [1.0, 2].find(1)], ["[1, 2].find(\"1\")", @() [1, 2].find("1")],
  ["[].reduce(f)", @() [].reduce(@(p, c) p + c)], ["[1, 2, 3].reduce(f)", @() [1, 2, 3].reduce(@(p, c) p + c)],
  ["[1, 2, 3].filter(@(i, x) x > 1)", @() [1, 2, 3].filter(@(i, x) x > 1)],
  ["[1, 2, 3].filter(@(x) true)", @() [1, 2, 3].filter(@(x) true)], ["[1, 2, 3].map(@(x, y) x)", @() [1, 2, 3].map(@(x, y) x)],
  ["[1, 2].extend([3, 4])", @() [1, 2].extend([3, 4])], ["array(3, 0)", @() array(3, 0)],
  ["[3, 1].sort(@(a, b) \"x\")", @() [3, 1].sort(@(a, b) "x")], ["[1].insert(\"a\", 1)", @() [1].insert("a", 1)],
  ["[].extend(1)", @() [].extend(1)], ["[1].sort(5)", @() [1].sort(5)]
];
foreach (r in rows) {
  local out;
  try { out = show(r[1]()); } catch (e) { out = "error: " + e; }
  print(r[0] + " -> " + out + "\n");
}
local b = [1, 2, 3];
b.insert(3, 4); b.insert(0, 0); b.push(5); b.append(6);
print(show(b) + " " + b.remove(0) + " " + b.pop() + " " + show(b) + "\n");
b.resize(7, "x"); print(show(b) + "\n");
b.resize(2); print(show(b) + "\n");
local grow = [1, 2, 3];
foreach (v in grow) if (v == 2) grow.append(4);
print(show(grow) + "\n");
foreach (i, c in "ab") print(i + ":" + c + " ");
print("\n");
