// An error deep in a recursion: the call stack lists every frame, the locals
// only those of the nine innermost.
function down(n) {
  local depth = n * 10;
  if (n == 0) throw "bottom";
  return 1 + down(n - 1);
}
down(11);
