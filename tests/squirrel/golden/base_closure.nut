// default delegate of functions
function f(a, b) { return this.k + a + b; }
local env = { k = 100 };
print(f.call(env, 1, 2) + " " + f.pcall(env, 3, 4) + " " + f.acall([env, 5, 6]) + " " + f.pacall([env, 7, 8]) + "\n");
// bindenv holds its environment weakly: keep it alive here
local bound = { k = 1000 };
local g = f.bindenv(bound);
print(g(1, 1) + " " + g.call(env, 2, 2) + " " + (g == f) + "\n");
function noargs() { return this.k; }
print(noargs.acall([env]) + " " + noargs.call(env) + "\n");
function varfn(...) { return vargv.len(); }
print(varfn.call(env) + " " + varfn.call(env, 1, 2, 3) + " " + varfn.acall([env, 1]) + "\n");
// natives too
print.call(env, "native call\n");
print.acall([env, "native acall\n"]);
print(typeof f.weakref() + " " + (f.weakref().ref() == f) + "\n");

// a closure's root table is where it finds its globals
function readsglobal() { return marker; }
local r = { marker = "custom root" };
readsglobal.setroot(r);
print(readsglobal() + " " + (readsglobal.getroot() == r) + "\n");

// pcall raises too; it only keeps the error handler out of it
function boom() { throw "boom"; }
try { boom.pcall(env); } catch (e) print("P: " + e + "\n");
try { boom.pacall([env]); } catch (e) print("PA: " + e + "\n");
try { f.pcall(env, 1); } catch (e) print("N: " + e + "\n");
try { f.acall(5); } catch (e) print("A: " + e + "\n");
try { f.bindenv(5); } catch (e) print("B: raised\n");

// getinfos describes a script function and a native one
function described(a, b = 5, c = "x") { return a; }
local info = described.getinfos();
print(info.native + " " + info.name + " " + info.src + "\n");
local names = "";
foreach (p in info.parameters) names += p + " ";
local defaults = "";
foreach (d in info.defparams) defaults += d + " ";
print(names + "| " + defaults + "\n");
local ninfo = print.getinfos();
print(ninfo.native + " " + ninfo.name + " " + ninfo.paramscheck + "\n");
