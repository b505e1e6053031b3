// default delegate of generators
function gen() { yield 1; yield 2; }
local g = gen();
print(typeof g + " " + g.getstatus() + "\n");
print(resume g + " " + g.getstatus() + "\n");
print(resume g + " " + g.getstatus() + "\n");
resume g;
print(g.getstatus() + "\n");
function asks_itself() { yield me.getstatus(); }
me <- asks_itself();
print(resume me + "\n");
print(typeof g.weakref() + " " + (g.weakref().ref() == g) + "\n");
try { g.getstatus(1); } catch (e) print("E: " + e + "\n");
