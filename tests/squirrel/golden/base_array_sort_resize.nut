// A comparison that changes the array's size ends the sort with an error, also
// when it comes from a _cmp metamethod or the size is put back; writing items
// without resizing is allowed.
local a = [3, 1, 2, 5, 4, 9, 8, 7, 6];
try { a.sort(function(x, y) { a.resize(1000); a.resize(9); return x <=> y; }); } catch (e) print(e + "\n");
print(a.len() + "\n");
class K {
  v = 0;
  constructor(x) { v = x; }
  function _cmp(o) { ::shared.clear(); return v <=> o.v; }
}
::shared <- [K(3), K(1), K(2), K(5)];
try { ::shared.sort(); } catch (e) print(e + "\n");
print(::shared.len() + "\n");
local b = [3, 1, 2];
b.sort(function(x, y) { b[0] = 0; return 0; });
print(b.len() + "\n");
