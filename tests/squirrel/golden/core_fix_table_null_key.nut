// A table never holds a null key: reads, 'in', raw access and assignment through
// a null key fail alike whether or not the table is empty, and change nothing.
local t = {};
try { print(t[null] + "\n"); } catch (e) print("read empty: " + e + "\n");
local u = { a = 1 };
try { print(u[null] + "\n"); } catch (e) print("read: " + e + "\n");
print((null in {}) + " " + (null in u) + " " + {}.rawin(null) + " " + u.rawin(null) + "\n");
try { print({}.rawget(null) + "\n"); } catch (e) print("rawget: " + e + "\n");
try { t[null] = 1; print("set\n"); } catch (e) print("set: " + e + "\n");
try { t[null] <- 1; print("newslot\n"); } catch (e) print("newslot: " + e + "\n");
try { delete u[null]; print("deleted\n"); } catch (e) print("delete: " + e + "\n");
try { u.rawdelete(null); print("rawdeleted\n"); } catch (e) print("rawdelete: " + e + "\n");
print(t.len() + " " + u.len() + " " + u.a + "\n");
