// Code compiled without debug information gives the hook only call and
// return events; line events come from code compiled after enabledebuginfo.
local log = [];
function hook(type, src, line, fname) { log.append(type.tochar() + ":" + line + ":" + fname); }
function foo(a) { local b = a + 1;
  return b; }
setdebughook(hook);
foo(1);
setdebughook(null);
print(log.len() + " events without debug info\n");
foreach (l in log) print(l + "\n");

enabledebuginfo(true);
local bar = compilestring("local x = 1;\nreturn x + 1;", "bar");
log.clear();
setdebughook(hook);
bar();
setdebughook(null);
local lines = log.filter(@(i, l) l[0] == 'l');
print(lines.len() + " line events with debug info\n");
foreach (l in lines) print(l + "\n");
