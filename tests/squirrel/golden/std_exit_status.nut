// the main chunk's integer result is the exit status, modulo 256
print("exiting with 300\n");
return 300;
