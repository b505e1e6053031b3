// the system library: environment, dates, clocks, shell commands
print((getenv("SQ_GOLDEN_TMP") != null) + " " + (getenv("SQ_SURELY_NOT_SET_ANYWHERE") == null) + "\n");
local d = date(0, 'u');
foreach (k in ["sec", "min", "hour", "day", "month", "year", "wday", "yday"]) print(k + "=" + d[k] + " ");
print("\n");
d = date(951782400 + 3 * 3600 + 25 * 60 + 9, 'u');
print(d.year + "-" + (d.month + 1) + "-" + d.day + " " + d.hour + ":" + d.min + ":" + d.sec + " w" + d.wday + " y" + d.yday + "\n");
print((time() > 1500000000) + " " + typeof clock() + " " + (clock() >= 0) + " " + typeof date().year + "\n");
print(system("exit 0") + " " + (system("exit 3") != 0) + "\n");
