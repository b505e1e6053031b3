-- Table and array churn: slots added, overwritten and deleted; arrays grown
-- and shrunk.
local t = {}
local n = 0
local total = 0
for i = 0, 2999999 do
  local k = "k" .. (i % 1000)
  if t[k] ~= nil then total = (total + t[k]) & 0xFFFFFFF; t[k] = nil; n = n - 1
  else t[k] = i; n = n + 1 end
end
local a = {}
for r = 0, 149 do
  for i = 0, 1999 do a[#a + 1] = i * r end
  while #a > 1000 do total = (total + (table.remove(a) & 0xFF)) & 0xFFFFFFF end
  a = {}
end
print(total .. " " .. n)
