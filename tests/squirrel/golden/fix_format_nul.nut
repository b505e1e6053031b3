// %s stops at the first NUL of its argument, as the C library's %s does.
print(format("[%s]", "a\x00b").len() + "\n");
print(format("[%5s]", "ab\x00cd") + "\n");
print(format("[%s]", "\x00").len() + "\n");
print(format("[%s]", "plain") + "\n");
