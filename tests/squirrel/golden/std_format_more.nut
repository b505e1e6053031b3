// format(): flags, width, precision and every conversion, as C prints them
print(format("%5.1f|%+d|%-8s|%c|%o|%e|%g|%i", 3.14159, 5, "ab", 65, 64, 0.5, 0.00001, -7) + "\n");
print(format("[%.3s][%#x][% d][%08.3f]", "abcdef", 255, 5, -3.14159) + "\n");
print(format("%g %g %g %G", 100000.0, 1000000.0, 0.5, 0.000001) + "\n");
print(format("%s|%d%%|%5s|%X", "a%sb", 50, "toolong", 3054) + "\n");
print(format("%u %x", -2, 0x7FFFFFFF) + "\n");
print(format("%s", "") + "|" + format("") + "|\n");
local long = "";
for (local i = 0; i < 300; i++) long += "x";
print(format("<%s>", long).len() + "\n");
try { format("%9999d", 1); } catch (e) print("E: " + e + "\n");
try { format("%.9999f", 1.0); } catch (e) print("E: " + e + "\n");
try { format("%z", 1); } catch (e) print("E: " + e + "\n");
try { format("%f", "1.5"); } catch (e) print("E: " + e + "\n");
try { format("%c"); } catch (e) print("E: " + e + "\n");
print(format("%d %s", 1, "extra args are ignored", 3) + "\n");
