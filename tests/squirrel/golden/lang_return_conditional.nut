// `return c ? a : b` returns from either branch; neither branch's call
// becomes a tail call, so an error report still shows the returning frame.
function pick(c) { return c ? "yes" : "no"; }
print(pick(true) + " " + pick(false) + "\n");
function nested(x) { return x > 0 ? (x > 5 ? "big" : "small") : "none"; }
print(nested(9) + nested(2) + nested(0) + "\n");
function assign(c) { local v; return v = c ? 1 : 2; }
print(assign(true) + "" + assign(false) + "\n");
function inner(c) { return c ? function() { return c ? 10 : 20; } : null; }
print(inner(true)() + "\n");
function gen(c) { yield c ? "a" : "b"; return; }
foreach (v in gen(false)) print(v + "\n");
function guarded(c) { try { return c ? 1 : 2; } catch (e) { return 3; } }
print(guarded(false) + "\n");
local after = 0;
try { guarded(true); after = 1; throw "x"; } catch (e) { print("caught " + e + " " + after + "\n"); }
function boom() { throw "boom"; }
function viaelse(c) { return c ? 0 : boom(); }
viaelse(false);
