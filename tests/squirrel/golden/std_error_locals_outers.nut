// The error report's LOCALS: a closure's captured variables come first (in the
// order the function first uses them), then its live locals, newest first.
// A foreach shows its hidden iterator only when it runs over a local variable.
local list = [10, 20];
local limit = 15;
local label = "over";
function check(v) {
  local where = label;
  if (v > limit) throw where;
}
function scan() {
  foreach (i, v in list) check(v);
}
function scanLocal() {
  local items = list;
  foreach (v in items) scan();
}
scanLocal();
