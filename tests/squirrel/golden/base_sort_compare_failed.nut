// Whatever a compare function throws, or whatever error it runs into, sort
// reports "compare func failed"; the array keeps the order it had reached.
local throwers = [
  @(a, b) (function() { throw 42; })(),
  @(a, b) (function() { throw { code = 1 }; })(),
  @(a, b) a.missing,
  @(a, b) a / 0,
  function(a, b) { if (a == 1 || b == 1) throw "one"; return a <=> b; }
];
foreach (i, f in throwers) {
  local arr = [3, 2, 1];
  try { arr.sort(f); print(i + ": sorted\n"); } catch (e) print(i + ": " + e + "\n");
}
// A _cmp metamethod that fails in a sort without a compare function keeps
// its own error.
class C { function _cmp(o) { throw "cmp says no"; } }
try { [C(), C()].sort(); } catch (e) print(e + "\n");
// split needs at least one separator.
try { split("a,b", ""); } catch (e) print(e + "\n");
print(split("a,b;c", ",;").len() + " " + split("", ",").len() + "\n");
