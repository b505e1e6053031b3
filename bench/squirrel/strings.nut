// String building by concatenation, then splitting work on the results.
local total = 0;
for (local r = 0; r < 4500; r++) {
  local s = "";
  for (local i = 0; i < 400; i++) s += (i % 10) + ",";
  total += s.len() + s.find("9,0", 0) + s.slice(10, 20).len();
}
print(total + "\n");
