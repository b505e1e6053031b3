// Stream details: 'l' is the 4-byte script integer, a file is at its end once
// positioned there, writen on a file that takes no writes raises nothing, and
// a blob's resize cuts but never grows.
local b = blob();
b.writen(-2, 'l');
b.writen(0x7FFFFFFF, 'l');
print(b.len() + " " + format("%02x%02x%02x%02x", b[0], b[1], b[2], b[3]) + "\n");
b.seek(0);
print(b.readn('l') + " " + b.readn('l') + " " + (b.eos() ? "eos" : "more") + "\n");

local path = getenv("SQ_GOLDEN_TMP") + "/rules.bin";
local w = file(path, "wb");
w.writeblob(b);
w.close();
local f = file(path, "rb");
foreach (step in [[0, 'b'], [7, 'b'], [0, 'e'], [2, 'e']]) {
  f.seek(step[0], step[1]);
  print("at " + f.tell() + ": " + (f.eos() ? "eos" : "more") + "\n");
}
f.seek(0);
f.writen(1, 'c');
print("writen on a read-only file: no error, len " + f.len() + "\n");
f.close();

local r = blob(6);
r.seek(0, 'e');
r.resize(2);
print(r.len() + " " + r.tell() + "\n");
r.resize(10);
print(r.len() + " " + r.tell() + " " + r.seek(4) + "\n");
r.writen(0x0101, 'w');
print(r.len() + " " + r[3] + "\n");
try { r.resize(-1); } catch (e) print(e + "\n");

// Iteration asks _nexti for index 0 even when the blob is empty.
local items = [];
foreach (i, v in blob(3)) items.push(i + "=" + v);
print(items.len() + " " + items[2] + "\n");
try { foreach (v in blob(0)) print("never\n"); } catch (e) print(e + "\n");
