-- Integer arithmetic and bit operations in a tight loop.
local s = 0
for i = 0, 11999999 do
  s = (s + (((i * 7) ~ (i >> 3)) & 0xFFFF) + (i % 13)) & 0xFFFFFF
end
print(s)
