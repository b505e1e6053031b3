// throw of non-string values, nested try, rethrow, errors raised inside catch,
// and control flow leaving try blocks
try { throw 5; } catch (e) print("int " + e + " " + typeof e + "\n");
try { throw { a = 1 }; } catch (e) print("table " + e.a + "\n");
try { throw null; } catch (e) print("null " + typeof e + "\n");
try { throw [1, 2]; } catch (e) print("array " + e.len() + "\n");
try { try { throw "inner"; } catch (e) { print("c1 " + e + "\n"); throw e + "2"; } } catch (e) print("c2 " + e + "\n");
try { try { throw "x"; } catch (e) { local q = null; q.z; } } catch (e) print("c3 " + e + "\n");
function f() { try { return "from try"; } catch (e) {} }
print(f() + "\n");
for (local i = 0; i < 3; i++) { try { if (i == 1) continue; print("i" + i + "\n"); } catch (e) {} }
while (true) { try { break; } catch (e) {} }
print("after break\n");
local c = 0;
function thr() { c++; throw "t" + c; }
for (local i = 0; i < 3; i++) try { thr(); } catch (e) print(e + " ");
print("\n");
class MyErr { msg = null; constructor(m) { msg = m; } }
try { throw MyErr("custom"); } catch (e) print((e instanceof MyErr) + " " + e.msg + "\n");
local rows = [
  @() assert(false), @() assert(0, "msg"), @() [1][5] = 2, @() {}.x += 1, @() ::undefinedfunc(),
  @() undefinedfunc2(), @() "abc"[0] = 1, @() delete {}.x, @() (5)(), @() null.x,
  @() compilestring("x = ;")
];
foreach (i, r in rows) {
  try { r(); print(i + ": no error\n"); } catch (e) print(i + ": " + e + "\n");
}
local t = { x = 1 };
t.x += "s";
print(t.x + "\n");
print(compilestring("return 1 + 1")() + "\n");
