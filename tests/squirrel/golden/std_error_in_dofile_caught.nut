// a runtime error inside a script run by dofile is reported where it happens,
// then caught by the caller; a non-string error shows as unknown
local before = "kept";
try {
  dofile("lib/throw_table.nut");
} catch (e) {
  print("caught code " + e.code + "\n");
}
print("after " + before + "\n");
