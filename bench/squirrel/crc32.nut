// CRC-32 (reflected, polynomial 0xEDB88320) of a 64 KiB blob, 32 rounds.
local table = array(256);
for (local i = 0; i < 256; i++) {
  local c = i;
  for (local k = 0; k < 8; k++) c = (c & 1) ? (0xEDB88320 ^ (c >>> 1)) : (c >>> 1);
  table[i] = c;
}
local data = blob(65536);
local x = 12345;
for (local i = 0; i < 65536; i++) {
  x = (x * 1103515245 + 12345) & 0x7FFFFFFF;
  data[i] = (x >> 16) & 0xFF;
}
local crc = 0;
for (local round = 0; round < 128; round++) {
  crc = 0xFFFFFFFF;
  for (local i = 0; i < 65536; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >>> 8);
  crc = crc ^ 0xFFFFFFFF;
}
print(format("%08x", crc) + "\n");
