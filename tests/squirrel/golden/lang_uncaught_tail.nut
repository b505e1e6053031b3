// an uncaught error below a tail call and a lambda: the replaced frames are gone
function leaf(x) {
  local doubled = x * 2;
  return doubled.missing;
}
function middle(x) { return leaf(x + 1); }
local viaLambda = @(v) middle(v);
function top() {
  local r = viaLambda(1);
  return r;
}
top();
