// getinfos: a variadic function's parameters name `vargv` before "...", the
// main chunk is variadic too; a native without a type mask has a null typecheck.
function show(what, f) {
  local i = f.getinfos();
  local s = what + ": native=" + i.native + " name=" + i.name;
  if (i.native) {
    s += " paramscheck=" + i.paramscheck + " typecheck=";
    if (i.typecheck == null) s += "null";
    else foreach (k, m in i.typecheck) s += (k ? "," : "") + m;
  } else {
    s += " src=" + i.src + " varargs=" + i.varargs + " parameters=";
    foreach (k, p in i.parameters) s += (k ? "," : "") + p;
    s += " defparams=";
    foreach (k, d in i.defparams) s += (k ? "," : "") + d;
  }
  print(s + "\n");
}
function plain(a, b) {}
function variadic(a, ...) {}
function defaults(a, b = 2, c = "c") {}
show("plain", plain);
show("variadic", variadic);
show("only dots", function(...) {});
show("defaults", defaults);
show("main chunk", compilestring("return 1", "chunk"));
show("print", print);
show("array", array);
show("slice", "".slice);
