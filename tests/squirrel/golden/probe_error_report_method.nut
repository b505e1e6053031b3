// uncaught error in a comparator that sort calls, below a method that tail-calls
// a global function: the report lists script frames only, the method's frame
// is gone (tail call), and the locals show every value type's form
class K {
  v = 1.5;
  function m(a) { local q = [2, 1]; return helper(a, q); }
}
function helper(x, arr) {
  local s = "str", n = null, b = true, t = {}, f = 0.1, big = 123456789.0, g = ::print;
  local sorted = arr.sort(function(a, b) { return a.foo <=> b; });
  return sorted;
}
local k = K();
print("before\n");
k.m(2);
print("not reached\n");
