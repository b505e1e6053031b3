// Integer indexing of an array at and around both ends, reading and writing
// (an assignment's value is its result), and a stored weak reference, which a
// read hands back as what it refers to.
function show(a, idx) {
  local got, put;
  try { got = a[idx]; } catch (e) got = "E: " + e;
  try { put = "set " + (a[idx] = "v" + idx) + " -> " + a[idx]; } catch (e) put = "E: " + e;
  print(idx + ": " + got + " / " + put + "\n");
}

local a = [10, 11, 12];
foreach (idx in [-2147483647 - 1, -1, 0, 2, 3, 4, 2147483647]) show(a, idx);
foreach (idx in [-1, 0]) show([], idx);

local t = {name = "held"};
local w = [t.weakref()];
print(w[0].name + " " + typeof w[0] + "\n");
t = null;
print((w[0] == null) + "\n");
