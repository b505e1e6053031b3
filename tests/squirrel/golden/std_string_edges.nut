// String library edges: capture reports an empty or absent group as 0,0,
// escape writes NUL as \0 and other unprintable bytes in hex, split keeps
// empty tokens except a trailing one.
local r = regexp("(a*)b(c)?");
foreach (subject in ["xxbyy", "xxaabcyy", "none"]) {
  local c = r.capture(subject);
  local line = subject + ":";
  if (c == null) line += " null";
  else foreach (t in c) line += " " + t.begin + "," + t.end;
  print(line + "\n");
}
local m = r.search("zzbc", 1);
print(m.begin + "," + m.end + " " + r.subexpcount() + "\n");

print(escape("a\0b\tc\x7f\"'\\") + "\n");

foreach (args in [[",a,,b,", ","], ["a,,", ","], ["x y;z", "; "], ["", ","]]) {
  local line = args[0] + " ->";
  foreach (p in split(args[0], args[1])) line += " [" + p + "]";
  print(line + "\n");
}
print(startswith("ab", "abc") + " " + endswith("", "") + " [" + strip("\v\f x \v") + "]\n");
