// array.sort keeps the reference's heap order: where items tie under the
// comparison they land where the reference puts them, and a compare function
// sees the same calls in the same order.
function names(arr) {
  local s = "";
  foreach (i, r in arr) s += (i ? " " : "") + r.n + r.age;
  print(s + "\n");
}
local people = [
  { n = "ann", age = 30 }, { n = "bob", age = 25 }, { n = "cid", age = 30 }, { n = "dee", age = 25 },
  { n = "eve", age = 40 }, { n = "fay", age = 30 }, { n = "gus", age = 25 }, { n = "hal", age = 40 },
  { n = "ivy", age = 30 }, { n = "jon", age = 25 }, { n = "kim", age = 35 }
];
people.sort(@(a, b) a.age <=> b.age);
names(people);
people.sort(@(a, b) b.age <=> a.age);
names(people);
// every pair ties: the heap still moves items
local same = [];
foreach (i, c in ["a", "b", "c", "d", "e", "f", "g"]) same.push({ n = c, age = i });
same.sort(@(a, b) 0);
names(same);

// the comparisons themselves, in order
local calls = "";
local nums = [3, 1, 4, 1, 5];
nums.sort(function(a, b) { calls += a + "" + b + " "; return a <=> b; });
print(calls + "\n");
foreach (x in nums) print(x + " ");
print("\n");

// the natural order ties an integer with an equal float
local mixed = [2, 1.0, 1, 2.0, 0.5, 1];
mixed.sort();
foreach (x in mixed) print(x + typeof x + " ");
print("\n");

// fewer than two items: no comparison
local count = 0;
[7].sort(function(a, b) { count++; return 0; });
[].sort(function(a, b) { count++; return 0; });
print(count + "\n");

// a compare function that calls everything smaller, itself included
try { [1, 2, 3].sort(@(a, b) -1); print("no error\n"); }
catch (e) print(e + "\n");
