// A delegate's _delslot handles every delete on the table, also of slots the
// table holds; rawdelete bypasses it. A native's function-typed parameter is
// reported as "function|function".
local log = [];
local t = { x = 1, y = 2 }.setdelegate({
  function _delslot(k) { log.push(k); return "handled " + k; }
});
local rows = [
  ["delete t.x (present)", @() delete t.x],
  ["x still in t", @() "x" in t],
  ["delete t.z (missing)", @() delete t.z],
  ["t.rawdelete(\"y\")", @() t.rawdelete("y")],
  ["y after rawdelete", @() t.rawin("y")],
  ["plain table delete", @() delete { a = 7 }.a],
  ["[1].sort(5)", @() [1].sort(5)],
  ["[1].map(null)", @() [1].map(null)],
  ["[1].filter(\"f\")", @() [1].filter("f")],
  ["newthread(1)", @() newthread(1)],
];
foreach (r in rows) {
  try print(r[0] + " -> " + r[1]() + "\n");
  catch (e) print(r[0] + " -> error: " + e + "\n");
}
print("_delslot saw:");
foreach (k in log) print(" " + k);
print("\n");
