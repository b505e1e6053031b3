// Method calls on class instances, with a field update per call.
class Counter {
  n = 0;
  step = 1;
  function add(k) { n += k * step; return this; }
  function get() { return n; }
}
local c = Counter();
local d = Counter();
d.step = 2;
for (local i = 0; i < 4000000; i++) {
  c.add(i & 7);
  d.add(1);
}
print(c.get() + " " + d.get() + "\n");
