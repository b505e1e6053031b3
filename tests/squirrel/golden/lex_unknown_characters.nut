// A printable character the language does not use is a token of its own, so
// the parser names what it expected there; control characters stop the lexer.
local sources = [
  "return $", "return `x`", "local a = 1 $ 2", "local b = [1, 2] $",
  "return \x01", "return 1 +\x7f 2", "local c = \"ok\"; return c",
];
foreach (src in sources) {
  try { print(compilestring(src)() + "\n"); } catch (e) print(e + "\n");
}
