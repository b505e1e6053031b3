// the math library: results and their types
print(sqrt(16) + " " + pow(2, 10) + " " + floor(2.7) + " " + ceil(2.1) + " " + floor(-2.5) + "\n");
print(typeof sqrt(16) + " " + typeof floor(2.7) + " " + typeof abs(-3.7) + " " + typeof fabs(-3) + "\n");
print(abs(-5) + " " + abs(-3.7) + " " + abs(4) + " " + fabs(-2.5) + "\n");
print(sin(0) + " " + cos(0) + " " + tan(0) + " " + exp(0) + " " + log(1) + " " + log10(1000) + "\n");
print(PI + " " + atan2(1, 1) * 4 + " " + asin(1) * 2 + " " + acos(1) + " " + atan(0) + "\n");
print((RAND_MAX > 0) + "\n");
srand(42);
local ok = true;
for (local i = 0; i < 100; i++) {
  local r = rand();
  if (typeof r != "integer" || r < 0 || r > RAND_MAX) ok = false;
}
srand(7);
local a = rand();
srand(7);
print(ok + " " + (a == rand()) + "\n");
try { sqrt("4"); } catch (e) print("rejects strings\n");
