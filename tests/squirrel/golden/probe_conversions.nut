// conversions between numbers, strings, bools and characters; C-library style
// parsing of strings (leading blanks and trailing junk allowed, no number at
// the start fails)
local rows = [
  ["\"123\".tointeger()", @() "123".tointeger()], ["\"-123\".tointeger()", @() "-123".tointeger()],
  ["\"+5\".tointeger()", @() "+5".tointeger()], ["\" 12\".tointeger()", @() " 12".tointeger()],
  ["\"12abc\".tointeger()", @() "12abc".tointeger()], ["\"0x10\".tointeger()", @() "0x10".tointeger()],
  ["\"010\".tointeger()", @() "010".tointeger()], ["\"1.5\".tointeger()", @() "1.5".tointeger()],
  ["\"99999999999\".tointeger()", @() "99999999999".tointeger()], ["\"ff\".tointeger(16)", @() "ff".tointeger(16)],
  ["\"\".tointeger()", @() "".tointeger()], ["\"A\".tointeger()", @() "A".tointeger()],
  ["\"1.5\".tofloat()", @() "1.5".tofloat()], ["\"  3.5\".tofloat()", @() "  3.5".tofloat()],
  ["\"3.5x\".tofloat()", @() "3.5x".tofloat()], ["\"12\".tofloat()", @() "12".tofloat()],
  ["\"abc\".tofloat()", @() "abc".tofloat()],
  ["(3.99).tointeger()", @() (3.99).tointeger()], ["(-3.99).tointeger()", @() (-3.99).tointeger()],
  ["(1.0e20).tointeger()", @() (1.0e20).tointeger()], ["(16777217).tofloat()", @() (16777217).tofloat()],
  ["(65).tochar()", @() (65).tochar()], ["(10).tofloat()", @() (10).tofloat()],
  ["true.tointeger()", @() true.tointeger()], ["false.tofloat()", @() false.tofloat()],
  ["true.tostring()", @() true.tostring()], ["(1.5).tostring()", @() (1.5).tostring()],
  ["(5).tostring().len()", @() (5).tostring().len()]
];
foreach (r in rows) {
  local out;
  try { local v = r[1](); out = typeof v + " " + v; } catch (e) { out = "error: " + e; }
  print(r[0] + " -> " + out + "\n");
}
// float to string: %g of the single-precision value
foreach (f in [100000.0, 1000000.0, 123456.7, 1234567.0, 12345678.0, 0.0001, 0.00001234, 0.000123456,
               3.14159265, 1.0e15, -1.5e-7, 9999995.0, 99999.95, -0.0, 1.0 / 3, 16777217.0])
  print(f + " ");
print("\n");
