// Reading a key that is not there names it: strings and numbers by value
// (floats with 14 digits), anything else by its type.
function try_(f) { try { return f(); } catch (e) return e; }
class K { x = 1; }
local keys = ["name", 7, 2.5, 0.1, true, null, {}, [], K, K(), print, @() 0];
local table = {}, inst = K();
foreach (k in keys) print(try_(@() table[k]) + "\n");
print(try_(@() inst[true]) + " / " + try_(@() inst[3]) + "\n");
print(try_(@() [1, 2][true]) + " / " + try_(@() [1, 2][5]) + " / " + try_(@() [1, 2]["x"]) + "\n");
// A string index counts from the end when negative; floats are cut to integers.
local s = "hello";
print(s[-1] + " " + s[-5] + " " + s[1.9] + " " + s[-1.5] + "\n");
print(try_(@() s[-6]) + " / " + try_(@() s[5]) + " / " + try_(@() s[null]) + "\n");
