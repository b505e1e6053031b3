// The language's own regular-expression rules where they differ from the usual.
function show(m) { return m == null ? "null" : m.begin + "-" + m.end; }
function groups(pattern, text) {
  local c = regexp(pattern).capture(text);
  if (c == null) return "null";
  local parts = [];
  foreach (m in c) parts.push(text.slice(m.begin, m.end));
  return parts.reduce(@(a, b) a + "|" + b);
}
// \mXY: a run from X to the Y that balances it.
local src = "call(f(x), (y)) + g()";
local m = regexp(@"\m()").search(src);
print(src.slice(m.begin, m.end) + "\n");
print(show(regexp(@"\m()").search("(unclosed")) + " " + show(regexp(@"\m[]").search("a[b[c]]d")) + "\n");
print(groups(@"(\w+)(\m())", "f(a(b)) g") + "\n");
// A group inside a repetition keeps its first match.
print(groups(@"(\d)+", "x2468") + "\n");
print(groups(@"(a|b)+c", "abbac") + "\n");
// \b is a boundary beside a space or at either end only.
foreach (t in ["word", "a word", "word b", "sword"])
  print(t + ": " + show(regexp(@"\bword\b").search(t)) + " ");
print("\n");
// A quantifier where an item belongs is the character itself.
print(show(regexp("*b").search("a*b")) + " " + show(regexp("a|+").search("+")) + "\n");
foreach (p in ["(ab", "a(b|c", "a**", "a?+", "a|", "(a|)", @"\m("])
  try { regexp(p); print(p + " ok\n"); } catch (e) print(p + " " + e + "\n");
