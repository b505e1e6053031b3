// Compile error texts scripts may match on: two expressions without a
// separator, and char literals holding more or less than one character.
foreach (src in ["local x = 1\nreturn x y;", "return 1 2;", "print(\"a\") print(\"b\")",
                 "local c = 'ab';", "local d = '';", "local e = 'a'; return e;"]) {
  try { print(compilestring(src)() + "\n"); } catch (e) print(e + "\n");
}
