// A loop's test runs on entry and again after every pass; an error in it
// names the test's line on any pass, and continue/break still land right.
local n = 0;
for (local i = 0; i < 5; i++) {
  if (i == 2) continue;
  n += i;
}
print(n + "\n");
local j = 0;
while (j < 10) {
  j++;
  if (j % 2) continue;
  if (j > 6) break;
}
print(j + "\n");
local k = 0;
for (;;) { if (++k == 3) break; }
print(k + "\n");
local w = 0;
while (w < 3 && w != 7) w++;
print(w + "\n");
local d = 5;
do { d--; } while (d > 2);
print(d + "\n");
local b = blob(2);
class Shadow extends blob { function _get(i) { return "shadow " + i; } }
print(b[1] + " " + Shadow(2)[1] + "\n");
local a = [1, 2, "x"];
local idx = 0;
while (a[idx] < 3) idx++;
