// When a class takes new members, and through which metamethods.
function try_(f) { try { return f(); } catch (e) return "E: " + e; }

// Deriving copies the base's members and leaves the base open.
class Base { a = 1; static s = 10; function m() { return "base m"; } }
class Derived extends Base {}
Base.b <- 2;
print(("b" in Base) + " " + ("b" in Derived) + "\n");

// Statics are shared by the class and its instances; set through the class,
// every instance sees the new value. A derived class has its own copy.
local i = Base();
Base.s = 11;
print(Base.s + " " + i.s + " " + Derived.s + "\n");
Derived.s = 12;
print(Base.s + " " + Derived.s + "\n");
// A field set through the class changes the value new instances start with.
Base.a = 5;
print(i.a + " " + Base().a + "\n");

// Once instantiated, a class takes no new fields: `<-` of a plain value is
// refused even for an existing member, while a function still goes in (as a
// method) and `=` still changes values.
print(try_(@() Base.c <- 3) + "\n");
print(try_(@() Base.s <- 13) + "\n");
Base.n <- function() { return "late method"; };
print(i.n() + "\n");
Base.s = 14;
print(Base.s + " " + i.s + "\n");

// _newmember takes the members of a class body (instead of the class), not
// `Class.x <- v`.
class Watch {
  function _newmember(name, value, attrs, isstatic) {
    print("_newmember " + name + " static " + isstatic + "\n");
  }
}
class W2 extends Watch { x = 1; static y = 2; function f() {} }
Watch.z <- 3;
print(("z" in Watch) + " " + ("x" in W2) + " " + ("y" in W2) + "\n");

// On an instance, `<-` goes to _newslot; without one it is an error.
class Slots {
  function _newslot(k, v) { print("_newslot " + k + " = " + v + "\n"); }
}
local s = Slots();
s.fresh <- 4;
print(("fresh" in s) + "\n");
print(try_(@() Base().fresh <- 1) + "\n");
