// Two floats are the same value only bit for bit, and the order operators
// treat whatever is not less as greater.
local pz = 0.0, nz = -0.0, nan = sqrt(-1.0), one = 1.0;
function row(name, a, b) {
  print(name + ": == " + (a == b) + " != " + (a != b) + " <=> " + (a <=> b) + " < " + (a < b) +
        " <= " + (a <= b) + " > " + (a > b) + " >= " + (a >= b) + "\n");
}
row("0.0 -0.0", pz, nz);
row("-0.0 0.0", nz, pz);
row("nan nan", nan, nan);
row("nan 1.0", nan, one);
row("1.0 nan", one, nan);
row("1.0 2.0", one, 2.0);
// An integer and a float compare by value.
row("0 -0.0", 0, nz);
row("1 1.0", 1, one);

// Conditions that jump on a comparison agree.
if (nan > one) print("if nan > 1.0\n");
if (pz <= nz) print("wrong\n"); else print("if !(0.0 <= -0.0)\n");
if (nan == nan) print("if nan == nan\n");

// Table keys and switch follow the same identity.
local t = {};
t[pz] <- "plus";
t[nz] <- "minus";
t[nan] <- "nan";
print(t.len() + " " + t[0.0] + " " + t[-0.0] + " " + t[nan] + " " + (nz in t) + "\n");
foreach (v in [pz, nz, nan]) {
  switch (v) {
    case 0.0: print("case 0.0\n"); break;
    case nan: print("case nan\n"); break;
    default: print("default\n");
  }
}
// A condition tests the value: -0.0 and 0.0 are both false.
print((pz ? "t" : "f") + (nz ? "t" : "f") + (nan ? "t" : "f") + "\n");
