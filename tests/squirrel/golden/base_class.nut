// default delegates of classes and instances
class Base </ tag = "base class" /> {
  x = 1;
  </ doc = "the y" />
  y = 2;
  function get() { return x; }
}
class Derived extends Base {
  z = 3;
}
print(Base.getattributes(null).tag + " " + Base.getattributes("y").doc + " " + (Base.getattributes("x") == null) + "\n");
Base.setattributes("x", { doc = "the x" });
print(Base.getattributes("x").doc + "\n");
print((Derived.getbase() == Base) + " " + (Base.getbase() == null) + "\n");
print(Base.rawget("x") + " " + Base.rawin("y") + " " + Base.rawin("get") + " " + Base.rawin("nope") + " " + Derived.rawin("z") + "\n");

class WithCtor {
  v = 0;
  constructor() { v = 5; }
}
local bare = WithCtor.instance();
print(typeof bare + " " + bare.v + " " + WithCtor().v + " " + (bare.getclass() == WithCtor) + "\n");

class Fresh {}
Fresh.newmember("m", 7);
Fresh.rawnewmember("n", 8, { note = "attr" });
Fresh.newmember("s", 9, null, true);
Fresh.rawset("q", 4);
local fr = Fresh();
print(fr.m + " " + fr.n + " " + Fresh.getattributes("n").note + " " + Fresh.s + " " + fr.q + "\n");

local b = Base();
b.rawset("x", 50);
print(b.rawget("x") + " " + b.x + " " + b.rawin("x") + " " + b.rawin("get") + " " + b.rawin("zz") + " " + (b.getclass() == Base) + "\n");
print(typeof Base.weakref() + " " + typeof b.weakref() + " " + (b.weakref().ref() == b) + "\n");

local errs = [
  function() { return Base.getattributes(); },
  function() { return Base.rawget(); },
  function() { return b.getclass(1); },
  function() { return Base.newmember("only key"); }
];
foreach (i, f in errs) {
  try { f(); print(i + ": no error\n"); }
  catch (e) print(i + ": " + e + "\n");
}
