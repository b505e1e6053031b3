// collectgarbage and resurrectunreachable: what only a reference cycle keeps alive
collectgarbage();
print((resurrectunreachable() == null) + "\n");
local a = {};
a.self <- a;
a = null;
local found = resurrectunreachable();
print(typeof found + " " + found.len() + " " + (found[0].self == found[0]) + "\n");
print(typeof collectgarbage() + "\n");
