// Counting loops whose step and closing test the compiler fuses, run through
// every kind of counter and bound, the bound also changed by the body: the
// number of passes and the counter's last value inside the loop.
local cases = [
  // up by one while below: integer, float and mixed counters and bounds
  ["local b = 4", "local i = 0", "i < b", "i++"],
  ["", "local i = 0", "i < 4", "i++"],
  ["", "local i = -3", "i < 0", "++i"],
  ["local b = 2.5", "local i = 0", "i < b", "i++"],
  ["", "local i = 0", "i < 2.5", "i++"],
  ["local b = 3", "local i = 0.5", "i < b", "i++"],
  ["", "local i = 0.5", "i < 3", "i++"],
  ["", "local i = 2147483645", "i < 2147483647", "i++"],
  ["local b = 0", "local i = 5", "i < b", "i++"],
  ["local b = 6", "local i = 0", "i < b", "i++, b--"],
  ["local b = 6", "local i = 0", "i < b", "i++", "b--"],
  ["local b = 6", "local i = 0", "i < b", "i++", "b = 2.5"],
  ["local b = 6", "local i = 0", "i < b", "i++", "b = \"x\""],
  ["local b = 6", "local i = 0", "i < b", "i++", "b = null"],
  ["local b = 6", "local i = 0", "i < b", "i++", "i = 1.5"],
  ["local b = 6", "local i = 0", "i < b", "i++", "i = \"s\""],
  // the other steps and comparisons
  ["", "local i = 0", "i <= 3", "i++"],
  ["", "local i = 3", "i > 0", "i--"],
  ["", "local i = 3", "i >= 0", "i--"],
  ["", "local i = 0", "i != 3", "i++"],
];
foreach (c in cases) {
  local extra = c.len() > 4 ? c[4] : "";
  local src = c[0] + "; local n = 0, last = null; for (" + c[1] + "; " + c[2] + "; " + c[3] + ") " +
              "{ n++; last = i; if (n > 10) break; " + extra + "; } return n + \" \" + last;";
  local got;
  try { got = compilestring(src)(); } catch (e) got = "E: " + e;
  print(c[0] + " | " + c[1] + "; " + c[2] + "; " + c[3] + " { " + extra + " } -> " + got + "\n");
}
