// Index and comparison errors show a float key or operand with 14 significant
// digits of the widened single-precision value.
local rows = [
  ["{}[0.1]", @() {}[0.1]],
  ["[1][2.5]", @() [1][2.5]],
  ["{}[1.0/3]", @() {}[1.0 / 3]],
  ["{}[123456789.0]", @() {}[123456789.0]],
  ["0.1 < \"a\"", @() 0.1 < "a"],
  ["\"a\" <=> 0.000123", @() "a" <=> 0.000123],
  ["1.5 > null", @() 1.5 > null],
];
foreach (r in rows) {
  try print(r[0] + " -> " + r[1]() + "\n");
  catch (e) print(r[0] + " -> error: " + e + "\n");
}
