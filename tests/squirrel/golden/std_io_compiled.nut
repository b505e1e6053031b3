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
