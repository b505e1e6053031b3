// every metamethod, delegate hooks and compound assignment on all kinds of targets
class V {
  x = 0; y = 0;
  constructor(a, b) { x = a; y = b; }
  function _add(o) { return V(x + o.x, y + o.y); }
  function _sub(o) { return V(x - o.x, y - o.y); }
  function _mul(k) { return V(x * k, y * k); }
  function _div(k) { return V(x / k, y / k); }
  function _modulo(k) { return V(x % k, y % k); }
  function _unm() { return V(-x, -y); }
  function _tostring() { return "V(" + x + "," + y + ")"; }
  function _typeof() { return "vector"; }
  function _cmp(o) { return x <=> o.x; }
  function _call(self, a) { return x * a; }
  function _cloned(orig) { x = orig.x + 100; }
}
local a = V(1, 2), b = V(3, 4);
print((a + b) + " " + (b - a) + " " + (a * 3) + " " + (b / 2) + " " + (b % 2) + " " + (-a) + "\n");
print(typeof a + " " + (a < b) + " " + (a > b) + " " + a(10) + "\n");
local c = clone a;
print(c + "\n");
class Base { static count = 0; function _inherited(attr) { ::print("inherited\n"); } }
class D extends Base {}
print(D.count + "\n");
class Attr </ doc = "cls" /> { </ min = 1, max = 5 /> value = 3; function f() {} }
print(Attr.getattributes(null).doc + " " + Attr.getattributes("value").max + "\n");
enum E { A, B = 10, C }
print(E.A + " " + E.B + " " + E.C + "\n");
const K = 5;
print(K * 2 + "\n");
print((-1 >>> 28) + " " + (-16 >> 2) + " " + (1 << 31) + "\n");
local s = 0;
switch (2) { case 1: s += 1; case 2: s += 2; case 3: s += 3; break; default: s += 100; }
print(s + "\n");
foreach (i, ch in "abc") print(i + "=" + ch + " ");
print("\n");
function outer() { local n = 0; function inner() { return function() { n++; return n; }; } return inner(); }
local f = outer(); f(); print(f() + "\n");
local t = { a = 1 };
local dd = { _newslot = function(k, v) { ::print("newslot " + k + "\n"); }, _delslot = function(k) { ::print("delslot " + k + "\n"); } };
t.setdelegate(dd);
t.z <- 5;
delete t.q;
class It { function _nexti(prev) { if (prev == null) return 0; if (prev < 2) return prev + 1; return null; } function _get(k) { return k * 10; } }
foreach (k, v in It()) print(k + ":" + v + " ");
print("\n");
local arr = [1, 2, 3];
arr[1] += 5; arr[0]++; ++arr[2];
print(arr[0] + " " + arr[1] + " " + arr[2] + "\n");
local tt = { n = 1 };
tt.n += 2; tt.n++;
print(tt.n + "\n");
gx <- 1; gx += 4; gx++;
print(gx + "\n");
local q = 1;
local fq = function() { q += 10; q++; return q; };
print(fq() + " " + q + "\n");
print((1 <=> 2) + " " + ("b" <=> "a") + "\n");
print(("x" in { x = 1 }) + " " + (1 in [1, 2]) + "\n");
local w = @(x) x * 2;
print(w(21) + "\n");
function va(a, ...) { return a + vargv.len(); }
print(va(1, 2, 3) + "\n");
try { throw { code = 5 }; } catch (e) { print(e.code + "\n"); }
local r = 0;
for (local i = 0; i < 10; i++) { if (i == 3) continue; if (i == 6) break; r += i; }
print(r + "\n");
local cnt = 0; do { cnt++; } while (cnt < 5); print(cnt + "\n");
print(__LINE__ + "\n");
print(typeof null + " " + typeof 1.5 + " " + typeof [] + " " + typeof {} + " " + typeof print + " " + typeof V + " " + typeof a.weakref() + "\n");
print(0.1 + " " + 1e6 + " " + 123456789.0 + " " + (1.0/3) + "\n");
