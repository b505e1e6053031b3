// Number literals: octal and hex forms, decimals that wrap into 32 bits, and
// the greedy decimal scanner whose float value is the longest valid prefix.
local values = [
  "017", "0", "00", "09", "08", "0x", "0x7fffffff", "0xFFFFFFFF", "0X0000000A",
  "037777777777", "040000000001", "4294967297", "2147483648", "4294967296",
  "1.2.3", "1..5", "3.", "1e3", "2E-2", "1.5e+2", "1e2e5", "1e2.5",
];
foreach (src in values) {
  local v = compilestring("return " + src)();
  print(src + " -> " + typeof v + " " + v + "\n");
}

local errors = [
  "return 0x123456789", "return 0x000000001", "return 018", "return 0779",
  "return 1e", "return 1e+", "return 2.5E-x", "local abc = 1; return 123abc",
];
foreach (src in errors) {
  try { compilestring(src); print(src + " compiled\n"); } catch (e) print(src + " -> " + e + "\n");
}
