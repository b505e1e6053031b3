// the interpreter hands extra command-line arguments to the main chunk as vargv
print(vargv.len() + "\n");
foreach (i, a in vargv) print(i + ":" + typeof a + ":" + a + "\n");
return vargv.len() - 3;
