// Table iteration order after slots are added, deleted and added again while
// the table grows, shrinks and rehashes: integer, float and string keys.
local x = 99;
function rnd(n) { x = (x * 1103515245 + 12345) & 0x7FFFFFFF; return (x >> 8) % n; }
function show(t) {
  local s = "";
  foreach (k, v in t) s += k + "=" + v + " ";
  print(t.len() + ": " + s + "\n");
}
foreach (n in [3, 9, 17, 40]) {
  local t = {};
  for (local i = 0; i < n * 4; i++) {
    local r = rnd(n);
    local k = rnd(3) == 0 ? r : (rnd(2) == 0 ? "k" + r : r + 0.5);
    if (rnd(3) == 0) { if (k in t) delete t[k]; }
    else t[k] <- i;
  }
  show(t);
  // emptied from the front one slot at a time, down to two
  while (t.len() > 2) foreach (k, v in t) { delete t[k]; break; }
  show(t);
}
// long string keys, whose slots depend on the head of the text and its length
local long = {};
local head = "a key longer than the part of it that decides its slot, number ";
for (local i = 0; i < 60; i++) {
  local k = (i % 3 ? head : "short") + rnd(25);
  if (i % 4 == 3) { if (k in long) delete long[k]; } else long[k] <- i;
}
local s = "";
foreach (k, v in long) s += (k.len() > 10 ? "L" + k.slice(head.len()) : k) + "=" + v + " ";
print(long.len() + ": " + s + "\n");
