// a compile error: reported on both streams, nothing runs, status 254
print("never printed\n");
local table = { a = 1, b = };
