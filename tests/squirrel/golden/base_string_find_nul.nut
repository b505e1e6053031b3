// string.find reads both texts up to their first NUL character.
local nul = (0).tochar();
local s = "ab" + nul + "cd";
local rows = [
  ["find(\"cd\")", @() s.find("cd")],
  ["find(\"b\")", @() s.find("b")],
  ["find(\"\", 2)", @() s.find("", 2)],
  ["find(\"cd\", 3)", @() s.find("cd", 3)],
  ["find(\"c\", 4)", @() s.find("c", 4)],
  ["find(\"d\", 4)", @() s.find("d", 4)],
  ["find(\"b<NUL>z\")", @() s.find("b" + nul + "z")],
  ["len()", @() s.len()],
];
foreach (r in rows) print(r[0] + " -> " + r[1]() + "\n");
