// the regexp class: search, match, capture, subexpcount, starting offsets
function show(r) { return r == null ? "null" : r.begin + "-" + r.end; }
local word = regexp("[a-z]+");
print(show(word.search("12abc34")) + " " + show(word.search("1234")) + "\n");
print(show(word.search("ab cd", 2)) + "\n");
print(word.match("hello") + " " + word.match("hello!") + "\n");
print(word.subexpcount() + "\n");
local tel = regexp("(\\d+)-(\\d+)");
print(tel.subexpcount() + "\n");
local caps = tel.capture("tel 12-345 end");
foreach (c in caps) print(show(c) + " ");
print("\n");
print((tel.capture("no digits") == null) + "\n");
local alt = regexp("^(cat|dog)s?$");
foreach (s in ["cat", "dogs", "cats!", "bird"]) print(s + "=" + alt.match(s) + " ");
print("\n");
local ws = regexp("\\s+");
local text = "split  these\twords";
local pos = 0;
local parts = [];
while (true) {
  local m = ws.search(text, pos);
  if (m == null) { parts.push(text.slice(pos)); break; }
  parts.push(text.slice(pos, m.begin));
  pos = m.end;
}
foreach (p in parts) print("[" + p + "]");
print("\n");
print(regexp("a{2,3}").match("aaa") + " " + regexp("a{2,3}").match("aaaa") + "\n");
print(regexp("\\bis\\b").search("is this").begin + " " + (regexp("\\bis\\b").search("this is") == null) + "\n");
try { regexp("(unclosed"); print("no error\n"); } catch (e) print("bad pattern rejected\n");
