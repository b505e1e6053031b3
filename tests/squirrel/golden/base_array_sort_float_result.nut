// A compare function may answer a float: its integer part is the order.
function show(a) {
  local s = "";
  foreach (i, x in a) s += (i ? " " : "") + x;
  print(s + "\n");
}
local a = [5.5, 1.5, 3.5, -2.5];
a.sort(@(x, y) x - y);
show(a);
local b = [9, 3, 6, 0];
b.sort(@(x, y) (y - x) * 0.5);
show(b);
local c = ["ccc", "a", "bb"];
c.sort(@(x, y) x.len().tofloat() - y.len());
show(c);
try { [2, 1].sort(@(x, y) "later"); } catch (e) print(e + "\n");
