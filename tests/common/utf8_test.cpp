#include <gtest/gtest.h>

#include "common/utf8.h"

TEST(Utf8FromUtf16, EveryLengthOfSequence) {
  struct Case {
    const char16_t* text;
    const char* utf8;
  } cases[] = {
      {nullptr, ""},
      {u"", ""},
      {u"Mahjong (Japan)", "Mahjong (Japan)"},
      {u"é", "\xC3\xA9"},
      {u"麻雀 [V1.01]", "\xE9\xBA\xBB\xE9\x9B\x80 [V1.01]"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
      {u"a\xD800" "b", "a\xEF\xBF\xBD" "b"},  // a lone surrogate is replaced
      {u"\xDC00", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_from_utf16(c.text), c.utf8);
}

