// \u takes up to four hex digits and \U up to eight; the code point is written
// as UTF-8 (one to four bytes here), and the digits stop at the limit.
function bytes(s) {
  local out = [];
  foreach (c in s) out.push(format("%02x", c));
  return s.len() + ":" + out.reduce(@(a, b) a + " " + b);
}
print(bytes("\u41") + "\n");
print(bytes("\u00e9") + "\n");
print(bytes("\u20AC") + "\n");
print(bytes("\U0001F600") + "\n");
print(bytes("\U10FFFF") + "\n");
print(bytes("\u00411") + "\n");
print(bytes("\U000000417") + "\n");
print(bytes("a\u7ffz") + "\n");
print(("\u00e9" == "\xc3\xa9") + "\n");
