-- String building by concatenation, then splitting work on the results.
local total = 0
for r = 0, 4499 do
  local s = ""
  for i = 0, 399 do s = s .. (i % 10) .. "," end
  total = total + #s + (string.find(s, "9,0", 1, true) - 1) + #string.sub(s, 11, 20)
end
print(total)
