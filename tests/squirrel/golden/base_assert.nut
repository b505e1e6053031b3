// assert fails with "assertion failed" whatever message it is given; a true
// condition returns null.
function try_(f) { try { return f(); } catch (e) return "E: " + e; }
print(try_(@() assert(1 == 2)) + "\n");
print(try_(@() assert(false, "my message")) + "\n");
print(try_(@() assert(null, "x")) + "\n");
print((assert(1) == null) + " " + (assert("", "unused") == null) + "\n");
print(try_(@() assert()) + "\n");
assert(0, "never shown");
