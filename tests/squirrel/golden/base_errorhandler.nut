// seterrorhandler: the handler sees the uncaught error; the script stops there
seterrorhandler(function(e) { print("handler saw: " + e + " (" + typeof e + ")\n"); });
function fails() {
  try { throw "caught inside"; } catch (e) print("caught: " + e + "\n");
  throw "left uncaught";
}
print("before\n");
fails();
print("never printed\n");
