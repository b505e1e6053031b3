// A generator runs on its resumer's call stack: an error it lets through is
// reported once, with the generator's frame and locals on top; errors caught
// inside the generator or around the resume are not reported.
function gen() { yield 1; local w = null; w.q; }
try { foreach (v in gen()) print(v + "\n"); } catch (e) print("caught " + e + "\n");
function gen2() { try { yield 1; local w = null; w.q; } catch (e) { print("inner " + e + "\n"); yield 2; } }
foreach (v in gen2()) print(v + "\n");
local g = gen(); resume g;
try { resume g; } catch (e) print("caught " + e + "\n");
function outer() { foreach (v in gen()) print(v + "\n"); }
outer();
print("not reached\n");
