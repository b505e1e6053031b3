-- Sorting: the built-in order on 100000 integers, then a script comparator
-- on 30000.
local x = 777
local a = {}
for i = 1, 100000 do x = (x * 1103515245 + 12345) & 0x7FFFFFFF; a[i] = x >> 8 end
table.sort(a)
local b = {}
for i = 1, 30000 do x = (x * 1103515245 + 12345) & 0x7FFFFFFF; b[i] = x >> 8 end
table.sort(b, function(p, q) return p > q end)
print(a[1] .. " " .. a[50001] .. " " .. a[100000] .. " " .. b[1] .. " " .. b[30000])
