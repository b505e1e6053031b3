// Table and array churn: slots added, overwritten and deleted; arrays grown
// and shrunk.
local t = {};
local total = 0;
for (local i = 0; i < 3000000; i++) {
  local k = "k" + (i % 1000);
  if (k in t) { total = (total + t[k]) & 0xFFFFFFF; delete t[k]; }
  else t[k] <- i;
}
local a = [];
for (local r = 0; r < 150; r++) {
  for (local i = 0; i < 2000; i++) a.push(i * r);
  while (a.len() > 1000) total = (total + (a.pop() & 0xFF)) & 0xFFFFFFF;
  a.resize(0);
}
print(total + " " + t.len() + "\n");
