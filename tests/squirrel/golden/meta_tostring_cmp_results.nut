// A _tostring that returns no string is ignored in favour of the default
// form; a _cmp that returns no integer is an error.
class Num {
  val = 0;
  constructor(v) { val = v; }
  function _tostring() { return val; }
  function _cmp(o) { return val <=> o.val; }
}
class Named {
  function _tostring() { return "named"; }
}
class Half {
  function _cmp(o) { return 0.5; }
}
function shape(s) { return s.slice(0, s.find(" : 0x")); }
local n = Num(3);
print(shape(n.tostring()) + " " + shape("" + n) + " " + Named() + "\n");
local t = {}.setdelegate({_tostring = @() null});
print(shape(t.tostring()) + " " + shape("" + t) + "\n");
print((Num(1) < Num(2)) + " " + (Num(2) <=> Num(2)) + "\n");
foreach (op in [@(a, b) a < b, @(a, b) a <=> b, @(a, b) a >= b]) {
  try { print(op(Half(), Half()) + "\n"); } catch (e) print(e + "\n");
}
