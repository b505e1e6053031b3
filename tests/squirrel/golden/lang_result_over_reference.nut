// An operator's result written over a local that held the last reference to
// a table: the result lands in the local and the table is freed. Every
// operator, integer and float on the left, on the right a register or a
// constant of either kind.
local ops = ["+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>", ">>>",
             "<", "<=", ">", ">=", "<=>", "==", "!="];
foreach (op in ops) {
  foreach (left in ["x", "f"]) {
    local line = left + " " + op + ":";
    foreach (right in ["y", "3", "z", "1.5"]) {
      local src = "local x = vargv[0], y = vargv[1], z = vargv[2], f = vargv[3];" +
                  "local t = {}; local w = t.weakref();" +
                  "t = " + left + " " + op + " " + right + ";" +
                  "return (w.ref() == null ? \"\" : \"kept \") + t;";
      local got;
      try { got = compilestring(src)(47, 3, 2.5, 4.5); } catch (e) got = "E: " + e;
      line += " " + got;
    }
    print(line + "\n");
  }
}
