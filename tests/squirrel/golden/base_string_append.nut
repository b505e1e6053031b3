// `s += x` on a string held nowhere else may grow it where it is; no script
// can tell: other holders keep their text, weak references die with the old
// string, equal texts stay one string and keys land where fresh ones would.
local head = "0123456789abcdefghijklmnopqrstuvwxyz";

// Whoever else holds the string before the append still sees the old text.
local holders = [
  ["local", function(s) { local keep = s; s += "+"; return keep; }],
  ["array", function(s) { local a = [s]; s += "+"; return a[0]; }],
  ["table", function(s) { local t = { v = s }; s += "+"; return t.v; }],
  ["default", function(s) { local f = function(v = s) { return v; }; s += "+"; return f(); }],
  ["argument", function(s) { local h = function(p) { p += "+"; return p; }; h(s); return s; }],
];
foreach (c in holders) print(c[0] + ": " + (c[1](head + c[0]) == head + c[0]) + "\n");

// A function reading the variable itself sees the new text.
local reader = function(s) { local f = @() s; s += "+"; return f(); };
print("free variable: " + reader(head + "v") + "\n");

// A weak reference to the string before the append sees it go. (The call
// in between overwrites the registers the method call left copies of s in.)
local s = head + "w";
local w = s.weakref();
(function(a, b, c, d, e, f) {})(1, 2, 3, 4, 5, 6);
s += "!";
print("weakref: " + w.ref() + " " + s + "\n");

// Growing into the text of a string that exists already gives that string.
local lit = head + head + head;
local g = head + head + "0";
g += head.slice(1);
local keyed = {};
keyed[lit] <- "same key";
print("twin: " + (g == lit) + " " + keyed[g] + " " + keyed.len() + "\n");
g += "";
print("twin after empty: " + (g == lit) + "\n");

// Appending a string to itself.
local d = head + head + "|";
d = d + d;
print("self: " + d.len() + " " + (d == head + head + "|" + head + head + "|") + "\n");

// Many sizes, short to long, against a string grown with a second holder
// (so never in place).
local grown = "", copied = "", bad = 0;
for (local i = 0; i < 600; i++) {
  local piece = i % 7 == 0 ? head : (i % 3 == 0 ? i : "-");
  grown += piece;
  local keep = copied;
  copied += piece;
  if (grown != copied || grown.len() != copied.len() || keep.len() > copied.len()) bad++;
}
print("grown " + grown.len() + " mismatches " + bad + " tail " + grown.slice(-12) + "\n");

// A short key grown into a long one is placed as a fresh string would be:
// both tables list their keys in the same order.
local function order(keys) {
  local t = {};
  foreach (k in keys) t[k] <- 0;
  local o = "";
  foreach (k, v in t) o += k.slice(0, 3) + " ";
  return o;
}
local grownkeys = [];
for (local i = 0; i < 24; i++) {
  local k = i + "-short-key";
  k += "-grown-long";
  grownkeys.append(k);
}
local first = order(grownkeys);
grownkeys = null;
local freshkeys = [];
for (local i = 0; i < 24; i++) freshkeys.append((i + "-short-key") + "-grown-long");
print("order " + (first == order(freshkeys)) + "\n" + first + "\n");
