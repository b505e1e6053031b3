// array.sort: the natural order (<=>) or a compare function's integer result
function show(arr) {
  local s = "";
  foreach (i, v in arr) s += (i ? "," : "") + v;
  print("[" + s + "]\n");
}
local cases = [[], [1], [2, 1], [1, 2], [3, 3, 3], [2, 1, 2, 1, 2], [5, -3, 0, 2.5, -7.5, 1], ["b", "B", "a", "ab", ""]];
foreach (c in cases) {
  c.sort();
  show(c);
}
local d = [4, 1, 3, 2];
d.sort(@(x, y) y <=> x);
show(d);
d.sort(function(x, y) { return x > y ? 1 : x < y ? -1 : 0; });
show(d);
// by a key, with the larger magnitudes of the compare result
local recs = [{ k = 30, n = "c" }, { k = 10, n = "a" }, { k = 20, n = "b" }];
recs.sort(@(x, y) (x.k - y.k) * 1000);
foreach (r in recs) print(r.n);
print("\n");

// a longer run in a scrambled order comes out ordered
local big = [];
local state = 12345;
for (local i = 0; i < 500; i++) {
  state = (state * 1103515245 + 12345) & 0x7fffffff;
  big.push(state % 1000);
}
big.sort();
local ordered = true;
for (local i = 1; i < big.len(); i++) if (big[i - 1] > big[i]) ordered = false;
print(big.len() + " " + ordered + "\n");
big.sort(@(x, y) y <=> x);
ordered = true;
for (local i = 1; i < big.len(); i++) if (big[i - 1] < big[i]) ordered = false;
print(big.len() + " " + ordered + "\n");

// a compare function's error reaches the caller
try { [2, 1].sort(function(x, y) { throw "bad compare"; }); }
catch (e) print("E: " + e + "\n");
// these must raise; their texts are left unchecked
foreach (fn in [function() { [2, 1].sort(@(x, y) "not a number"); },
                function() { [2, 1].sort(@(x, y) null); },
                function() { [1, {}].sort(); }]) {
  try { fn(); print("no error\n"); }
  catch (e) print("raised " + typeof e + "\n");
}
