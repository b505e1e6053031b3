// statements: switch fall-through, nested loops with break/continue, try inside
// loops, generators that catch, closures over locals declared in loop bodies
local s = 0;
switch (2) { case 1: s += 1; case 2: s += 2; case 3: s += 3; break; default: s += 100; }
print(s + "\n");
switch ("b") { case "a": print("A\n"); break; case "b": print("B\n"); break; }
switch (9) { case 1: print("one\n"); break; default: print("default\n"); }
local str = "";
for (local i = 0; i < 3; i++) for (local j = 0; j < 3; j++) { if (j == 1) continue; if (i == 2) break; str += i + "" + j + " "; }
print(str + "\n");
local hits = 0;
for (local i = 0; i < 5; i++) {
  try {
    if (i % 2) throw i;
    hits++;
    if (i == 4) break;
  } catch (e) {
    hits += 10;
    continue;
  }
}
print(hits + "\n");
function gen() { try { yield 1; throw "boom"; } catch (e) { yield "caught " + e; } yield 3; }
foreach (v in gen()) print(v + ",");
print("\n");
local fs = [];
for (local i = 0; i < 3; i++) { local j = i * 10; fs.push(function() { return j; }); }
foreach (f in fs) print(f() + " ");
print("\n");
local function fact(n) { return n <= 1 ? 1 : n * fact(n - 1); }
print(fact(10) + "\n");
local w = 0; while (w < 3) w++; print(w + "\n");
local d = 0; do { d += 2; } while (d < 7); print(d + "\n");
print((1 < 2 && 3 > 2 || false) + " " + (null || "dflt") + " " + (0 && 1) + "\n");
local t = { a = 1 };
print((delete t.a) + " " + t.len() + "\n");
gv <- 5; delete gv; print(("gv" in getroottable()) + "\n");
