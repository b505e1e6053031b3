// literals and comments: hex (wrapping past 0x7FFFFFFF), octal, char literals,
// escapes (\x takes at most two hex digits), verbatim strings, decimal literals
// that wrap at 32 bits
print(0x10 + " " + 0xff + " " + 0x7FFFFFFF + " " + 0x80000000 + " " + 0xFFFFFFFF + "\n");
print(010 + " " + 0777 + " " + 00 + "\n");
print('a' + " " + 'A' + " " + '\n' + " " + '\x41' + " " + '\'' + " " + '\\' + " " + '\0' + " " + typeof 'a' + "\n");
print("\x4142|" + "\x7e" + "|" + "a\0b".len() + "|" + "\a\b\f\v\r\t\n".len() + "\n");
print("quote\" backslash\\ single\'" + "\n");
print(@"verb ""quoted"" \n \t kept" + "\n");
print(@"two
lines" + "|" + @"" + "|" + @"""" + "|\n");
# a hash comment
// a line comment
/* a block
   comment */ print("after block comment\n");
print(2147483647 + " " + 2147483648 + " " + 4294967296 + " " + 4294967297 + " " + 99999999999 + "\n");
print(1e3 + " " + 1.5e-3 + " " + 1E2 + " " + 1.5e+2 + " " + 0.5e-1 + " " + 5. + " " + typeof 1e3 + "\n");
print(3.40282347e+38 + " " + 1e39 + " " + -1e39 + " " + 1.17549435e-38 + "\n");
local t = { a = 1 b = 2, c = 3 };
local a = [1 2, 3];
print(t.len() + " " + a.len() + "\n");
local j = { "json key" : 1, [2 + 3] = "five" };
print(j["json key"] + " " + j[5] + "\n");
