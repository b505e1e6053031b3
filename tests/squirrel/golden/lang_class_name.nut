// A class statement's name is any expression that names a slot.
local ns = { inner = {} };
class ns.inner.Deep { function hi() { return "deep"; } }
class ::Rooted { v = 1 }
local key = "Keyed";
class ns[key] { v = 2 }
print(ns.inner.Deep().hi() + " " + Rooted().v + " " + ns.Keyed().v + "\n");
