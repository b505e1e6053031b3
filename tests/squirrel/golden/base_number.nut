// default delegate of integers, floats and bools
print((5).tofloat() + " " + typeof (5).tofloat() + " " + typeof (5).tointeger() + "\n");
print((2.75).tointeger() + " " + (-2.75).tointeger() + " " + (0.99).tointeger() + "\n");
print((true).tointeger() + " " + (false).tointeger() + " " + (true).tofloat() + " " + typeof (true).tofloat() + "\n");
print((true).tostring() + (false).tostring() + " " + typeof (true).tostring() + "\n");
print((1.5).tostring() + " " + (100).tostring() + " " + (-7).tostring() + " " + (1e6).tostring() + " " + (2.0).tostring() + "\n");
print((72).tochar() + (105).tochar() + (65.9).tochar() + " " + (48).tochar().len() + "\n");
print(typeof (5).weakref() + " " + (5).weakref() + " " + (2.5).weakref() + " " + (true).weakref() + "\n");
// beyond the integer range the conversion gives the integer minimum
print((1e10).tointeger() + " " + (-1e10).tointeger() + "\n");
try { (5).tointeger(1); } catch (e) print("E1: " + e + "\n");
try { (1.5).tofloat(2); } catch (e) print("E2: " + e + "\n");
