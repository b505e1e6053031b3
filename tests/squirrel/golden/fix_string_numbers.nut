// A '.' or an exponent makes a string a float for both conversions; anything
// else is read as an integer, in the given base for tointeger().
local cases = [
  ["1e2", @() "1e2".tointeger()],
  ["2.5e1", @() "2.5e1".tointeger()],
  ["-7.9", @() "-7.9".tointeger()],
  ["1E1 (base 16)", @() "1E1".tointeger(16)],
  ["1e1 (base 13)", @() "1e1".tointeger(13)],
  ["0x10 tofloat", @() "0x10".tofloat()],
  ["12 tofloat", @() "12".tofloat()],
  ["1e-1 tofloat", @() "1e-1".tofloat()],
  ["inf tofloat", @() "inf".tofloat()],
  ["nan tointeger", @() "nan".tointeger()],
  [". tofloat", @() ".".tofloat()],
];
foreach (c in cases) {
  try {
    local r = c[1]();
    print(c[0] + " -> " + r + " " + typeof r + "\n");
  } catch (e) {
    print(c[0] + " -> error: " + e + "\n");
  }
}
