// foreach over an instance asks its class's _nexti; instanceof names the
// class operand first in its error.
class A {}
try { foreach (k, v in A()) print(k); } catch (e) print(e + "\n");
class B { function _nexti(i) { return i == null ? "nokey" : null; } }
try { foreach (k, v in B()) print(k); } catch (e) print(e + "\n");
class C { x = 1; function _nexti(i) { return i == null ? "x" : null; } }
foreach (k, v in C()) print(k + "=" + v + "\n");
try { print({} instanceof 5); } catch (e) print(e + "\n");
try { print(A() instanceof "A"); } catch (e) print(e + "\n");
