// Constant and enum values are single literals, optionally negated numbers.
const I = -5; const F = 2.5; const NF = -0.5; const S = "text"; const H = 0x10;
enum E { A = 7, B, C = -1, D = "d", G = 1.5 }
print(I + " " + F + " " + NF + " " + S + " " + H + "\n");
print(E.A + " " + E.B + " " + E.C + " " + E.D + " " + E.G + "\n");
foreach (src in ["const C = 1 + 2;", "enum E2 { A = 1 + 2 }", "const C = true;", "const C = (3);",
                 "const C = -\"s\";", "enum E3 { A = I }", "const C = 4\nreturn C;"]) {
  try { print(compilestring(src)() + "\n"); } catch (e) print(e + "\n");
}
