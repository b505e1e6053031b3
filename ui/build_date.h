#pragma once

#include <QString>

// The compiler's date of the build ("Aug  5 2019") as the window title shows
// it: "Aug 5 2019", without the blank that pads days below 10.
QString buildDateText(const char* compilerDate);
QString buildDateText();
