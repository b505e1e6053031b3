// Marks fixed texts of the Qt-free engine for the translation tools, which look
// for this macro by name; the Qt layer translates them when it shows them.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
