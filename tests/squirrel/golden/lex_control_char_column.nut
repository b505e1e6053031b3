// A control character is reported at its own column.
print("never\n");
local bell = ;
