// an error inside a compare function is reported once, at the script frame that called sort
function cmp(a, b) { throw "in compare"; }
local arr = [2, 1];
print("before\n");
arr.sort(cmp);
print("never\n");
