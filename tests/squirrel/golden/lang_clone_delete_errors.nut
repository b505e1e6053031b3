// Only tables, arrays and class instances can be cloned; delete works on
// tables (and instances or userdata through _delslot) only.
class C { x = 1; }
local rows = [
  ["clone 5", @() clone 5],
  ["clone 1.5", @() clone 1.5],
  ["clone \"s\"", @() clone "s"],
  ["clone null", @() clone null],
  ["clone true", @() clone true],
  ["clone print", @() clone print],
  ["clone C", @() clone C],
  ["clone generator", @() clone (function() { yield 1; })()],
  ["clone thread", @() clone newthread(print)],
  ["clone weakref", @() clone {}.weakref()],
  ["clone table", @() (clone { a = 2 }).a],
  ["clone array", @() (clone [3, 4])[1]],
  ["clone instance", @() (clone C()).x],
  ["delete 7 .k", @() delete 7 .k],
  ["delete [1][0]", @() delete [1][0]],
  ["delete \"s\".k", @() delete "s".k],
  ["delete C().x", @() delete C().x],
  ["delete {}.k", @() delete {}.k],
];
foreach (r in rows) {
  try print(r[0] + " -> " + r[1]() + "\n");
  catch (e) print(r[0] + " -> error: " + e + "\n");
}
