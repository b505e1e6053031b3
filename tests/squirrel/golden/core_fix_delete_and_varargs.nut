// Compile errors for deleting a local or a captured outer, and for default
// parameters mixed with a variable parameter list; deleting a slot still works.
foreach (src in ["local x = 1; delete x;", "local x = 1; function f() { delete x; }",
                 "function f(a = 1, ...) {}", "delete (1 + 2);",
                 "local t = {a = 1}; delete t.a; return t.len();"]) {
  try { print(compilestring(src)() + "\n"); } catch (e) print(e + "\n");
}
