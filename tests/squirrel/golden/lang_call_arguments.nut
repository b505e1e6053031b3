// Call arguments, like array items, may stand without commas between them;
// a comma must still be followed by an argument.
function count(...) { return vargv.len(); }
function sum(a, b, c) { return a + b + c; }
local abc = 5;
print(count(1 2 3) + " " + sum(1 2, 3) + " " + count(123abc) + " " + count() + "\n");
try { compilestring("sum(1, 2, 3,)"); } catch (e) print(e + "\n");
