// A metamethod that fails after deep recursion has grown (and so moved) the
// VM's stack: the instruction that called it must not look at its operands
// in the old stack afterwards, whatever kind of access it was.
function deep(n) { return n == 0 ? 0 : 1 + deep(n - 1); }
function grow() { deep(2000); }
local meta = {
  _get = function(k) { ::grow(); throw "no " + k; },
  _set = function(k, v) { ::grow(); throw "cannot set " + k; },
  _newslot = function(k, v) { ::grow(); throw "cannot add " + k; },
  _delslot = function(k) { ::grow(); throw "cannot delete " + k; },
  _add = function(o) { ::grow(); throw "cannot add"; },
  _cmp = function(o) { ::grow(); throw "cannot compare"; },
  _unm = function() { ::grow(); throw "cannot negate"; },
  _call = function(...) { ::grow(); throw "cannot call"; },
  _tostring = function() { ::grow(); throw "cannot string"; }
};
local u = {};
u.setdelegate(meta);
local k = "dyn";
local cases = [
  function() { return missing_global; },
  function() { return u.missing; },
  function() { return u[k]; },
  function() { u.field = 1; },
  function() { u[k] = 1; },
  function() { return u + 1; },
  function() { return u < u; },
  function() { return -u; },
  function() { return u(); },
  function() { return u.tostring(); },
  function() { delete u.missing; },
  function() { u.missing += 1; },
  function() { u[k] += 1; },
  function() { u.missing++; },
  function() { ++u[k]; }
];
foreach (i, c in cases) {
  try { c.bindenv(u)(); print(i + ": no error\n"); } catch (e) print(i + ": " + e + "\n");
}
// The same through a global read whose metamethod succeeds after growing.
local found = {};
found.setdelegate({ _get = function(k) { ::grow(); return "found " + k; } });
print((function() { return some_global; }).bindenv(found)() + "\n");
