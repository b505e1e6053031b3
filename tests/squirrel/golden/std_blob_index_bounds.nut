// Byte indexing of a blob at and around both ends: inside it reads and writes
// the byte, outside it fails with an index error, whichever path the index
// takes (a blob of its own length, a grown one, one cut shorter).
function show(b, idx) {
  local got;
  try { got = b[idx]; } catch (e) got = "E: " + e;
  local put;
  try { b[idx] = 0x5A; put = "set " + b[idx]; } catch (e) put = "E: " + e;
  print(idx + ": " + got + " / " + put + "\n");
}

local b = blob(4);
for (local i = 0; i < 4; i++) b[i] = 0xF0 + i;
foreach (idx in [-2147483647 - 1, -1, 0, 3, 4, 5, 2147483647]) show(b, idx);

// Room set aside by a resize is no part of the blob until written.
b.resize(2);
b.resize(16);
foreach (idx in [1, 2, 15, 16]) show(b, idx);
b.resize(3);
foreach (idx in [2, 3]) show(b, idx);

local e = blob();
foreach (idx in [-1, 0]) show(e, idx);
