// Sorting: the built-in order on 400000 integers, then a script comparator
// on 120000.
local x = 777;
local a = array(400000);
for (local i = 0; i < a.len(); i++) { x = (x * 1103515245 + 12345) & 0x7FFFFFFF; a[i] = x >> 8; }
a.sort();
local b = array(120000);
for (local i = 0; i < b.len(); i++) { x = (x * 1103515245 + 12345) & 0x7FFFFFFF; b[i] = x >> 8; }
b.sort(function(p, q) { return p > q ? -1 : (p < q ? 1 : 0); });
print(a[0] + " " + a[200000] + " " + a[399999] + " " + b[0] + " " + b[119999] + "\n");
