// An octal literal running into 8 or 9 is reported at that digit.
print("never\n");
local mode = 0758;
