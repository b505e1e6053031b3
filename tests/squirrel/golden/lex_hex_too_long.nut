// Nine hex digits do not fit the 32-bit integer; reported after the last one.
print("never\n");
local mask = 0x1FFFFFFFF;
