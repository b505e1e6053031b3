// dofile/loadfile with raiseerror true hand a compile error to the compiler
// error handler before throwing it; without it they only throw
try { dofile("lib/broken_expr.nut", true); } catch (e) print("dofile: " + e + "\n");
try { loadfile("lib/broken_expr.nut", true); } catch (e) print("loadfile: " + e + "\n");
try { loadfile("lib/broken_expr.nut"); } catch (e) print("quiet: " + e + "\n");
