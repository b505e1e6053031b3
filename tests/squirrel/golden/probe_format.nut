// format(): every conversion with flags, width and precision, argument type
// coercion, and the errors for bad formats or arguments
local rows = [
  ["%d", 42], ["%5d|%-5d|%05d", 42, 42, 42], ["%+d %+d", 5, -5], ["% d", 5], ["%x %X %o", 255, 255, 8],
  ["%#x %#o", 255, 8], ["%c%c", 104, 105], ["%10s|%-10s|", "ab", "cd"], ["%.2s", "abcdef"], ["%f", 1.5],
  ["%.3f", 3.14159], ["%e", 12345.678], ["%E", 0.00012], ["%g", 0.0001], ["%G", 1e20], ["%10.3f|", 3.14159],
  ["%%"], ["%d", 1.9], ["%f", 3], ["%i", 7], ["%u", -1], ["%x", -1], ["%5.1f%%", 99.44], ["%.0f", 2.5],
  ["%.10f", 0.1], ["%-+6d|", 3], ["%20s|", "x"], ["abc", 1, 2],
  ["%s", 5], ["%s", null], ["%d", "5"], ["%d"], ["%d %s", 1], ["%q", 1], ["%ld", 7], ["%*d", 5, 1]
];
foreach (r in rows) {
  local out;
  try { out = "[" + format.acall([this].extend(r)) + "]"; } catch (e) { out = "error: " + e; }
  print(r[0] + " -> " + out + "\n");
}
