-- CRC-32 (reflected, polynomial 0xEDB88320) of a 64 KiB buffer, 32 rounds.
local tbl = {}
for i = 0, 255 do
  local c = i
  for _ = 1, 8 do
    if c & 1 ~= 0 then c = 0xEDB88320 ~ (c >> 1) else c = c >> 1 end
  end
  tbl[i] = c
end
local data = {}
local x = 12345
for i = 0, 65535 do
  x = (x * 1103515245 + 12345) & 0x7FFFFFFF
  data[i] = (x >> 16) & 0xFF
end
local crc = 0
for _ = 1, 128 do
  crc = 0xFFFFFFFF
  for i = 0, 65535 do crc = tbl[(crc ~ data[i]) & 0xFF] ~ (crc >> 8) end
  crc = crc ~ 0xFFFFFFFF
end
print(string.format("%08x", crc))
