-- Method calls on class instances, with a field update per call.
local Counter = {}
Counter.__index = Counter
function Counter.new() return setmetatable({n = 0, step = 1}, Counter) end
function Counter:add(k) self.n = self.n + k * self.step return self end
function Counter:get() return self.n end
local c = Counter.new()
local d = Counter.new()
d.step = 2
for i = 0, 3999999 do
  c:add(i & 7)
  d:add(1)
end
print(c:get() .. " " .. d:get())
