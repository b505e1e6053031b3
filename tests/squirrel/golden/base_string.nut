// default delegate of strings
local s = "Squirrel";
print(s.len() + " " + "".len() + "\n");
print(s.slice(1, 4) + "|" + s.slice(-3) + "|" + s.slice(2, -2) + "|" + s.slice(8) + "|" + s.slice(0, 0) + "|" + s.slice(-8) + "|" + s.slice(1.9, 3) + "\n");
local bad = [[-9, 8], [3, 2], [0, 9], [5, -4], [9, 9]];
foreach (b in bad) {
  try { s.slice(b[0], b[1]); print("no error\n"); }
  catch (e) print("slice(" + b[0] + ", " + b[1] + "): " + e + "\n");
}
print(s.find("r") + " " + s.find("r", 5) + " " + s.find("l", 6) + " " + s.find("Sq") + " " + (s.find("x") == null) + " " + (s.find("r", 8) == null) + "\n");
print("MiXeD 123!".tolower() + " " + "MiXeD 123!".toupper() + "\n");
print("  42".tointeger() + " " + "-0".tointeger() + " " + "7f".tointeger(16) + " " + "z".tointeger(36) + " " + "11".tointeger(2) + " " + "0x10".tointeger(16) + "\n");
print("2.5e1".tofloat() + " " + "-0.5".tofloat() + " " + ".5".tofloat() + " " + "1.5x".tofloat() + " " + typeof "3".tofloat() + "\n");
print("same".tostring() + " " + typeof "s".weakref() + "\n");
local errs = [
  function() { return "9".tointeger(8); },
  function() { return "x1".tofloat(); },
  function() { return s.slice("a"); },
  function() { return s.find(1); },
  function() { return s.find(); },
  function() { return s.len(1); }
];
foreach (i, f in errs) {
  try { f(); print(i + ": no error\n"); }
  catch (e) print(i + ": " + e + "\n");
}
