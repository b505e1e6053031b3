// A function whose `this` is no table or instance still reads and assigns the
// root table's globals, and goes on with its next statement.
counter <- 0;
function bump() { counter++; counter += 1; return counter; }
foreach (self in [[1], "s", 5, 1.5, true, null, bump]) bump.call(self);
print(counter + "\n");
print([1, 2, 3].map(@(x) (counter = counter + x)).top() + "\n");
try { (function() { nowhere = 1; }).call([]); } catch (e) print(e + "\n");
