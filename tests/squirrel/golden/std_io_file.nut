// the file class, the standard streams, dofile/loadfile of written scripts
// (with and without a UTF-8 byte-order mark) and the file functions of the
// system library; files go to the scratch folder the runner provides
local dir = getenv("SQ_GOLDEN_TMP");
local path = dir + "/data.bin";
local f = file(path, "wb");
f.writen(0x01020304, 'i');
f.writen(7, 'b');
local bl = blob();
bl.writen(0x4142, 'w');
f.writeblob(bl);
print(f.len() + " " + f.tell() + "\n");
f.close();

f = file(path, "rb");
print(f.len() + " " + f.readn('i') + " " + f.readn('b') + "\n");
local rest = f.readblob(10);
print(rest.len() + " " + rest[0] + " " + rest[1] + " " + (f.eos() ? "eos" : "more") + "\n");
f.seek(0);
f.seek(2, 'c');
print(f.tell() + " " + f.readn('w') + " " + (f.eos() ? "eos" : "more") + "\n");
f.seek(-1, 'e');
print(f.readn('b') + "\n");
f.close();

try { file(dir + "/missing.txt", "r"); } catch (e) print("E: " + e + "\n");

function write_text(name, prefix, text) {
  local out = file(dir + "/" + name, "w");
  foreach (byte in prefix) out.writen(byte, 'b');
  foreach (ch in text) out.writen(ch, 'c');
  out.close();
  return dir + "/" + name;
}
x <- 21;
local script = write_text("script.nut", [], "return x * 2;");
print(dofile(script) + "\n");
print(dofile(write_text("bom.nut", [0xEF, 0xBB, 0xBF], "return \"bom ok\";")) + "\n");
local fn = loadfile(script);
print(typeof fn + " " + fn() + "\n");
local setter = write_text("setter.nut", [], "made_by_dofile <- 5;");
dofile(setter);
print(made_by_dofile + "\n");
try { dofile(write_text("bad.nut", [], "local = ;")); } catch (e) print("compile error caught\n");
try { loadfile(dir + "/nothing.nut"); } catch (e) print("E: " + e + "\n");

foreach (ch in "via stdout stream\n") stdout.writen(ch, 'c');
stdout.flush();

rename(path, dir + "/moved.bin");
try { file(path, "rb"); } catch (e) print("renamed away\n");
remove(dir + "/moved.bin");
try { remove(dir + "/moved.bin"); } catch (e) print("E: " + e + "\n");
try { rename(dir + "/moved.bin", dir + "/again.bin"); } catch (e) print("E: " + e + "\n");
