// Integer arithmetic and bit operations in a tight loop.
local s = 0;
for (local i = 0; i < 12000000; i++) {
  s = (s + (((i * 7) ^ (i >> 3)) & 0xFFFF) + (i % 13)) & 0xFFFFFF;
}
print(s + "\n");
