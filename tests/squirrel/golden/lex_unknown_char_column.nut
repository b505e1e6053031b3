// An unknown character where a value should be: the column is just past it.
print("never\n");
local cost = $5;
