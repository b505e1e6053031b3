// A script function called by a native (call, pcall, acall, map, apply,
// reduce, sort) hands back the value it returned, whatever else still sees the
// register it came from, and the native's hold on arguments and results ends
// with the call. Looks through weak references happen in functions of their
// own, so no temporary of the main chunk keeps an object alive.
function dead(w) { return w.ref() == null; }
function describe(v) {
  if (v == null) return "null";
  if (typeof v == "table") return "table " + v.k;
  if (typeof v == "array") return "array " + v.len();
  return typeof v + " " + v;
}

// Every kind of value through every native that calls a script function.
local makers = [
  ["integer", @() 7],
  ["float", @() 0.5],
  ["string", @() "text"],
  ["table", @() { k = 1 }],
  ["array", @() [1, 2]],
  ["nothing", function() {}],
  ["local", function() { local t = { k = 2 }; return t; }],
  ["this", function() { return this.tag; }]
];
local env = { tag = "env" };
local callers = [
  ["call", @(f) f.call(env)],
  ["pcall", @(f) f.pcall(env)],
  ["acall", @(f) f.acall([env])],
  ["map", @(f) [0].map(@(x) f.call(env))[0]],
  ["reduce", @(f) [0, 0].reduce(@(a, b) f.call(env))],
  ["apply", function(f) { local a = [0]; a.apply(@(x) f.call(env)); return a[0]; }]
];
foreach (c in callers) {
  local line = c[0] + ":";
  foreach (m in makers) line += " " + m[0] + "=" + describe(c[1](m[1]));
  print(line + "\n");
}

// A returned local that a closure has captured: the native gets the value and
// the closure keeps seeing the same variable.
local keep = null;
function captured() {
  local v = [1];
  keep = @() v;
  return v;
}
foreach (c in callers) {
  keep = null;
  local got = c[1](captured);
  got.append(2);
  print(c[0] + " captured: " + keep().len() + " " + (keep() == got) + "\n");
}

// What a native was handed back goes away once nobody holds it.
foreach (c in callers) {
  local got = c[1](@() { k = 3 });
  local w = got.weakref();
  got = null;
  print(c[0] + " result released: " + dead(w) + "\n");
}
// A comparator that cannot take two arguments fails before it runs; the
// sort lets go of the items it had passed. Checked within one function, so
// that no later call reuses the stack slots that held them.
function failedsort() {
  local items = [{ n = 2 }, { n = 1 }];
  local w = items[0].weakref();
  try { items.sort(@(a) 0); } catch (e) {}
  items = null;
  return w.ref() == null;
}
print("failed sort arguments released: " + failedsort() + "\n");

// The sort passes its arguments in the caller's registers above its own,
// where a temporary of the caller may still hold an object (here the table
// that weakref() was called on); passing them lets go of it as before.
function sortovertemporary() {
  local items = [2, 1];
  local w;
  {
    local a = 0, b = 0, c = 0;
    w = { k = 1 }.weakref();
  }
  items.sort(@(a, b) a <=> b);
  return w;
}
print("temporary under the sort's arguments released: " + dead(sortovertemporary()) + "\n");

// map, apply, reduce and filter call their function with the array as
// `this`; whatever it throws comes out of them unchanged, and the items they
// passed are let go once they are done.
local arr = [10, 20];
local seen = [];
arr.map(function(x) { seen.append(this == arr); return x; });
arr.apply(function(x) { seen.append(this == arr); return x; });
arr.reduce(function(p, c) { seen.append(this == arr); return p; });
arr.filter(function(i, x) { seen.append(this == arr); return true; });
print("callbacks see the array as this: " + seen.len() + " " + seen.reduce(@(a, b) a && b) + "\n");
local walkers = [
  ["map", @(a, f) a.map(@(x) f(x))],
  ["apply", @(a, f) a.apply(@(x) f(x))],
  ["reduce", @(a, f) a.reduce(@(p, c) f(c))],
  ["filter", @(a, f) a.filter(@(i, x) f(x))]
];
foreach (w in walkers) {
  try { w[1]([{}, {}], @(x) x.missing); } catch (e) print(w[0] + " throws: " + e + "\n");
}
function walkandrelease(walk) {
  local items = [{ k = 1 }, { k = 2 }];
  local w = items[1].weakref();
  walk(items, @(x) 0);
  items = null;
  return w.ref() == null;
}
foreach (w in walkers) print(w[0] + " items released: " + walkandrelease(w[1]) + "\n");

// Generator functions and functions with default or variable parameters.
function gen() { yield 1; yield 2; }
local g = gen.call(this);
print("generator: " + typeof g + " " + resume g + "\n");
function defaults(a, b = "default") { return a + " " + b; }
print("defaults: " + defaults.call(this, "given") + "\n");
function varargs(...) { return vargv.len(); }
print("varargs: " + varargs.call(this, 1, 2, 3) + " " + varargs.acall([this]) + "\n");

// With a debug hook set, the same values come back.
local events = 0;
setdebughook(function(type, src, line, name) { if (type == 'r') events++; });
foreach (c in callers) {
  local line = c[0] + " hooked:";
  foreach (m in makers) line += " " + describe(c[1](m[1]));
  print(line + "\n");
}
keep = null;
local got = captured.call(this);
got.append(2);
print("hooked captured: " + keep().len() + "\n");
setdebughook(null);
print("returns seen by the hook: " + (events > 0) + "\n");
