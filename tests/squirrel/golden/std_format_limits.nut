// format: width and precision take at most two digits, a directive at most
// twenty characters, and the argument count is checked before the directive.
local rows = [
  ["%99d", 1], ["%.99f", 1.0], ["%99.99f", 1.0], ["%05.2f", 3.14159], ["%-2.1f|", 7.0],
  ["%100d", 1], ["%123.5f", 1.0], ["%.100f", 1.0], ["%5.123f", 1.0], ["%0005d", 3],
  ["%---------------------d", 1], ["%d"], ["%5"], ["%5", 1], ["%F", 1.5], ["%*d", 5, 1],
];
foreach (r in rows) {
  local out;
  try {
    out = format.acall([this].extend(r));
    out = out.len() > 20 ? out.len() + " chars" : "[" + out + "]";
  } catch (e) {
    out = "error: " + e;
  }
  print(r[0] + " -> " + out + "\n");
}
