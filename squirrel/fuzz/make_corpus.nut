// Compiles each script named after the output folder into a closure stream in
// that folder: the starting inputs of the closure-stream fuzz target.
//   sq make_corpus.nut <output folder> <script.nut>...
local out = vargv[0];
local basename = regexp(@"[^/]+$");
local made = 0;
for (local i = 1; i < vargv.len(); i++) {
  local path = vargv[i];
  local name = basename.search(path);
  // Each script sees only its own constants and enums, as when run alone.
  setconsttable({});
  try {
    writeclosuretofile(out + "/" + path.slice(name.begin, name.end - 4) + ".cnut", loadfile(path));
    made++;
  } catch (e) {
    // A case that does not compile is a starting input of the script target only.
  }
}
print(made + " of " + (vargv.len() - 1) + " scripts compiled\n");
