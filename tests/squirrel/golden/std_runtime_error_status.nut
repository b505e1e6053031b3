// an uncaught runtime error stops the script; the interpreter still exits 0
print("partial\n");
local t = {};
t.missing();
print("not reached\n");
return 9;
