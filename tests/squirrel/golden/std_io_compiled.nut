// writeclosuretofile and loading the compiled closure back by its tag
local dir = getenv("SQ_GOLDEN_TMP");
function add_hundred(start) {
  return start + 100;
}
writeclosuretofile(dir + "/function.cnut", add_hundred);
local back = loadfile(dir + "/function.cnut");
print(typeof back + " " + back(5) + "\n");
writeclosuretofile(dir + "/chunk.cnut", compilestring("return \"chunk \" + (6 * 7);"));
print(dofile(dir + "/chunk.cnut") + "\n");
// Counting loops with a register and a constant bound come back as they ran.
function sum_below(n) {
  local s = 0;
  for (local i = 0; i < n; i++) s += i;
  for (local i = 0; i < 5; i++) s += 1000;
  return s;
}
writeclosuretofile(dir + "/loops.cnut", sum_below);
print(sum_below(10) + " " + loadfile(dir + "/loops.cnut")(10) + "\n");
