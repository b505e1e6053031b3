// Concatenation spells numbers as tostring() does and yields the same string
// as a literal with that text: equal, and the same table key.
foreach (v in [0, 7, -7, 10, 99, 100, -100, 1000, 65535, 1000000000, 2147483647, -2147483647 - 1])
  print("<" + v + "|" + v.tostring() + ">");
print("\n");
print(1.5 + " " + (-0.25) + " " + 1e10 + " " + 2.0 + " " + true + "\n");
class P { function _tostring() { return "P!"; } }
print("[" + P() + "]" + "\n");
local t = { k12 = "found" };
print(t["k" + 12] + " " + ("k" + 12 == "k12") + " " + (("k" + 1) + 2 == "k12") + "\n");
local z = "a\x00b";
local zz = z + z;
print(zz.len() + " " + (zz == "a\x00ba\x00b") + " " + (zz.slice(3) == z) + "\n");
// a long string built piece by piece equals its literal twin
local s = "";
for (local i = 0; i < 40; i++) s += (i % 10) + ",";
local lit = "0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,";
print(s.len() + " " + (s == lit) + " " + ({ [lit] = 1 }[s]) + "\n");
// integers of every length and sign spell as format's %d does
local x = 1, bad = 0;
for (local i = 0; i < 20000; i++) {
  x = x * 1103515245 + 12345;
  local v = i % 3 == 0 ? x : (i % 3 == 1 ? x >> (i % 31) : -(x >> (i % 29)));
  if (v + "" != format("%d", v) || v.tostring() != format("%d", v)) bad++;
}
print("mismatches " + bad + "\n");
// each side of every change in the number of digits
local edges = "", p = 1;
for (local d = 1; d <= 9; d++) {
  p = p * 10;
  foreach (v in [p - 1, p, -(p - 1), -p])
    if (v + "" != format("%d", v)) edges += " " + v;
}
print("digit edges:" + (edges == "" ? " ok" : edges) + "\n");
