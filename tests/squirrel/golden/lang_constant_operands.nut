// Operators whose right operand (or, for & | ^, either operand) is an integer
// constant, and counting loops that step and test in one go, behave as the
// general forms whatever the variable holds.
function try_(f) { try { return f(); } catch (e) return "E: " + e; }
local i = 2147483647, f = 7.5, s = "s", n = null;
print((i + 1) + " " + (i * 2) + " " + (-i - 2) + "\n");
print((f + 1) + " " + (f - 1) + " " + (f * 2) + " " + (f / 2) + " " + (f % 2) + "\n");
local m = -7;
print((m / 2) + " " + (m % 3) + " " + (m >> 1) + " " + (m >>> 28) + " " + (m << 29) + "\n");
print((m & 0xFF) + " " + (0xFF & m) + " " + (m | 8) + " " + (8 ^ m) + "\n");
print((s + 1) + " " + try_(@() s - 1) + " " + try_(@() n + 1) + "\n");
print(try_(@() f | 1) + " / " + try_(@() 1 | f) + " / " + try_(@() 1 << f) + "\n");
print(try_(@() m / 0) + " / " + try_(@() m % 0) + " / " + (m / -1) + " / " + (m % -1) + "\n");
class V {
  v = 0;
  constructor(x) { v = x; }
  function _add(o) { return "add " + v + "," + o; }
  function _sub(o) { return "sub " + v + "," + o; }
  function _mul(o) { return "mul " + v + "," + o; }
  function _div(o) { return "div " + v + "," + o; }
  function _modulo(o) { return "mod " + v + "," + o; }
}
local o = V(3);
print((o + 1) + "; " + (o - 2) + "; " + (o * 4) + "; " + (o / 5) + "; " + (o % 6) + "\n");

local out = [];
for (local k = 0; k < 3; k++) out.push(k);
for (local k = 3; k > 0; k--) out.push(k);
for (local k = 0; k <= 2; k++) out.push(k);
for (local k = 2; k >= 0; k--) out.push(k);
for (local k = 0; k != 3; k++) out.push(k);
print(out.reduce(@(a, b) a + " " + b) + "\n");
out = [];
for (local x = 0.5; x < 3; x++) out.push(x);
local lim = 4;
for (local k = 0; k < lim; k++) { if (k == 1) lim = 3; out.push(k); }
for (local k = 2147483646; k > 0; k++) out.push(k);
for (local k = 0; k < 6; k++) { if (k % 2) continue; out.push(k); }
local w = 0;
while (w < 3) w++;
out.push(w);
print(out.reduce(@(a, b) a + " " + b) + "\n");
// The counter may turn into anything: the step and the test then take the
// general way, and an error names the test's line.
print(try_(function() { local r = ""; for (local k = 0; k < 3; k++) { r += k; if (k == 1) k = 2.5; } return r; }) + "\n");
print(try_(function() { for (local k = 0; k < 3; k++) if (k == 1) k = "a"; }) + "\n");
for (local k = 0;
     k < 3;
     k++) {
  if (k == 1) k = [];
}
