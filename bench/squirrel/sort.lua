-- Sorting: the built-in order on 400000 integers, then a script comparator
-- on 120000.
local x = 777
local a = {}
for i = 1, 400000 do x = (x * 1103515245 + 12345) & 0x7FFFFFFF; a[i] = x >> 8 end
table.sort(a)
local b = {}
for i = 1, 120000 do x = (x * 1103515245 + 12345) & 0x7FFFFFFF; b[i] = x >> 8 end
table.sort(b, function(p, q) return p > q end)
print(a[1] .. " " .. a[200001] .. " " .. a[400000] .. " " .. b[1] .. " " .. b[120000])
