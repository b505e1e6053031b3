// uncaught error in a lambda called (not tail-called) from a table method,
// itself called from a named function: every frame and its locals appear,
// the lambda as unknown()
local o = { function meth() { local l = @(z) z.nope; return l(5) + 1; } };
function outer() { local r = o.meth(); return r; }
outer();
