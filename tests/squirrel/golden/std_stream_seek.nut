// seek answers 0 or -1 rather than throwing, and a failed seek leaves the
// position, length and end-of-stream state as they were; only an unknown
// origin is an error.
function show(s, offset, origin) {
  local r = origin == null ? s.seek(offset) : s.seek(offset, origin);
  local o = origin == null ? "" : ", '" + origin.tochar() + "'";
  local at = " tell " + s.tell() + (s.eos() ? " eos" : "");
  print("seek(" + offset + o + ") -> " + r + at + " len " + s.len() + "\n");
}

local b = blob();
foreach (x in [1, 2, 3, 4]) b.writen(x, 'b');
foreach (c in [[2, null], [5, null], [-1, null], [4, 'b'], [1, 'e'], [-4, 'e'], [-5, 'e'],
               [1, 'c'], [-2, 'c'], [3, 'c'], [1, 'c']])
  show(b, c[0], c[1]);
try { b.seek(0, 'x'); } catch (e) print(e + "\n");

local path = getenv("SQ_GOLDEN_TMP") + "/seek.bin";
local f = file(path, "wb");
f.writeblob(b);
f.close();
f = file(path, "rb");
print("read " + f.readblob(8).len() + (f.eos() ? " eos" : "") + "\n");
foreach (c in [[-1, null], [-5, 'e'], [10, null], [-2, 'e'], [-3, 'c']]) show(f, c[0], c[1]);
try { f.seek(0, 'z'); } catch (e) print(e + "\n");
f.close();
