// the error report renders every kind of local the way the reference does
class Widget { size = 1; }
function gen() { yield 1; }
function fail(count, name) {
  local ratio = 0.1;
  local big = 123456789.0;
  local tiny = 0.000123;
  local neg = -2.5;
  local whole = 2.0;
  local text = "quoted \"text\"";
  local yes = false;
  local fn = function() {};
  local native = print;
  local cls = Widget;
  local inst = Widget();
  local g = gen();
  local arr = [1];
  local weak = arr.weakref();
  local th = newthread(gen);
  local nothing = null;
  throw "stop here";
}
fail(-7, "x");
