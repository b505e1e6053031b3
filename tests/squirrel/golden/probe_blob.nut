// blob: byte access, typed reads and writes of every size, seeking, byte
// swapping, iteration and the errors at its ends
function try_(f) { try { return f(); } catch (e) return "error: " + e; }
local b = blob(4);
print(b.len() + " " + b.tell() + " " + b[0] + " " + try_(@() b[4]) + "\n");
b[0] = 300; b[1] = -1;
print(b[0] + " " + b[1] + "\n");
b.writen(0x12345678, 'i');
print(b.len() + " " + b.tell() + "\n");
b.seek(0);
print(b.readn('i') + " " + try_(@() b.readn('i')) + "\n");
print(b.seek(-1, 'e') + " " + b.tell() + " " + b.readn('c') + " " + try_(@() b.seek(0, 'x')) + "\n");
local c = blob();
c.writen(1.5, 'f'); c.writen(2.5, 'd'); c.writen(-2, 's'); c.writen(200, 'b'); c.writen(65, 'w'); c.writen(-1, 'c');
c.seek(0);
print(c.readn('f') + " " + c.readn('d') + " " + c.readn('s') + " " + c.readn('b') + " " + c.readn('w') + " " + c.readn('c') + " " + c.len() + "\n");
print(try_(@() blob(2).readn('q')) + " | " + try_(@() blob(-1)) + " | " + try_(@() blob("a")) + "\n");
local r = blob(3); r.resize(6);
print(r.len() + " " + blob(2).readblob(5).len() + " " + typeof blob() + "\n");
local w = blob(); w.writen(0x01020304, 'i'); w.swap4(); w.seek(0);
print(format("%08x", w.readn('i')) + "\n");
local h = blob(); h.writen(0x0102, 'w'); h.swap2(); h.seek(0);
print(format("%04x", h.readn('w')) + "\n");
print(castf2i(1.0) + " " + format("%x", castf2i(-2.0)) + " " + casti2f(0x3f800000) + " " + swap2(0x1234) + " " + format("%x", swap4(0x12345678)) + " " + swapfloat(1.0) + "\n");
foreach (i, v in blob(2)) print(i + "=" + v + " ");
print("\n");
local wb = blob(4); wb.writeblob(blob(2));
print(wb.tell() + " " + wb.len() + "\n");
local end = blob(1); end.seek(1);
print(try_(@() end.readn('c')) + "\n");
