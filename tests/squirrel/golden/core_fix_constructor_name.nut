// `constructor` stands where a name is expected: `function constructor`
// declares a class's constructor, and it can name a slot.
class C { x = 0; function constructor(a) { x = a; } }
print(C(4).x + "\n");
class D extends C { function constructor() { base.constructor(9); } }
print(D().x + "\n");
class E { y = 0; constructor(a) { y = a; } }
print(E(5).y + "\n");
local t = { constructor = 1 };
print(t.constructor + "\n");
