// The math functions compute at the single precision of script floats, so
// their last digit is that of sinf, tanf, powf, ... and not of a rounded
// double result.
print(tan(7 * 0.37) + "\n");
print(format("%.9g %.9g %.9g", sin(53 * 0.37), pow(10 * 0.37, 0.3), atan2(6 * 0.37, 3)) + "\n");
print(typeof sqrt(4) + " " + sqrt(2.25) + " " + typeof abs(-3.7) + " " + abs(-3.7) + "\n");
