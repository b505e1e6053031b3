// 32-bit integer and float arithmetic, shifts, conversions and literals
local big = 0x7FFFFFFF; big++;
print(big + " " + (-2147483647 - 1) / -1 + " " + (7 % -3) + " " + (-7 / 2) + " " + (-7 % 2) + "\n");
print((-1 >>> 28) + " " + (-16 >> 2) + " " + (1 << 31) + " " + (1 << 33) + " " + (~5) + " " + (6 ^ 3) + "\n");
print((5.0 / 0) + " " + (-5.0 / 0) + " " + (2.5 % 1) + " " + (1e6) + " " + (123456789.0) + " " + (1.0 / 3) + "\n");
print((1.5).tointeger() + " " + (-1.5).tointeger() + " " + (3).tofloat() + " " + "12".tointeger() + " " + "1.5".tofloat() + "\n");
print((1 == 1.0) + " " + (1 <=> 2) + " " + ("b" <=> "a") + " " + (2 <=> 2) + "\n");
print("a\tb\\n" + @"verb""atim" + "\x41" + 'z' + "\n");
const K = 6;
enum Color { Red, Green = 10, Blue }
print(K * 7 + " " + Color.Red + " " + Color.Blue + " " + (K > 5 ? "big" : "small") + "\n");
local i = 5; i += 2; i -= 1; i *= 3; i /= 4; i %= 3;
print(i + "\n");
