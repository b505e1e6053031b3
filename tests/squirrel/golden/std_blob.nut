// the blob class: stream methods, byte indexing, iteration, resizing, swaps,
// cloning, and the byte-cast functions
local b = blob(4);
print(typeof b + " " + b.len() + " " + b.tell() + " " + b[0] + "\n");
b.writen(0x11223344, 'i');
b.writen(-2, 's');
b.writen(0xABCD, 'w');
b.writen(-1, 'c');
b.writen(200, 'b');
b.writen(1.5, 'f');
b.writen(0.25, 'd');
b.writen(-5, 'l');
print(b.len() + " " + b.tell() + " " + format("%02x %02x", b[0], b[3]) + "\n");
b.seek(0);
local got = [];
foreach (t in ['i', 's', 'w', 'c', 'b', 'f', 'd', 'l']) got.push(b.readn(t));
foreach (x in got) print(x + " ");
print("\n");
print((b.eos() ? "at end" : "not at end") + "\n");
b.seek(-4, 'e');
print(b.tell() + " " + b.readn('i') + "\n");
b.seek(4, 'b');
b.seek(2, 'c');
print(b.tell() + "\n");
try { b.readn('z'); } catch (e) print("E: " + e + "\n");
try { b.seek(0, 'x'); } catch (e) print("E: " + e + "\n");
try { b[100] = 1; } catch (e) print("E: " + e + "\n");
try { print(b[-1]); } catch (e) print("E: " + e + "\n");
b.seek(0, 'e');
try { b.readn('i'); } catch (e) print("read past the end fails\n");

local c = blob();
for (local i = 0; i < 6; i++) c.writen(i + 1, 'b');
c[5] = 0x1FF;
local sum = 0;
foreach (i, v in c) sum += i * 10 + v;
print(c.len() + " " + c[5] + " " + sum + "\n");
c.swap2();
print(c[0] + "" + c[1] + c[2] + c[3] + "\n");
c.resize(4);
c.swap4();
print(c.len() + " " + c[0] + c[1] + c[2] + c[3] + " " + c.tell() + "\n");
c.resize(8);
print(c.len() + "\n");

local d = clone c;
d[0] = 99;
print(c[0] + " " + d[0] + " " + d.len() + "\n");
c.seek(0);
local part = c.readblob(3);
print(typeof part + " " + part.len() + " " + part[0] + part[1] + part[2] + " " + c.tell() + "\n");
local whole = blob();
whole.writeblob(part);
whole.writeblob(part);
print(whole.len() + " " + whole[5] + "\n");

print(swap2(0x1234) + " " + format("%x", swap4(0x11223344)) + " " + castf2i(1.0) + " " + casti2f(0x40490FDB) + "\n");
print(swapfloat(swapfloat(2.5)) + " " + format("%x", castf2i(swapfloat(1.0))) + "\n");

// A member named by an integer comes before the blob's own bytes, for
// reading and writing, in the class that names it and in its subclasses;
// the other indices stay the blob's.
class NamedByte extends blob {}
NamedByte[1] <- "member one";
class NamedSub extends NamedByte {}
foreach (cls in [NamedByte, NamedSub]) {
  local nb = cls(4);
  nb[0] = 7;
  print(nb[0] + " " + nb[1] + "\n");
  nb[1] = 9;
  nb.seek(0);
  print(nb[1] + " " + nb.readn('b') + " " + nb.readn('b') + "\n");
}
