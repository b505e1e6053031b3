// The regular-expression matcher: syntax of the manual, leftmost search,
// whole-string match, captures, and rejected patterns.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "sqstdstring.h"

namespace {

struct SearchCase {
  const char* pattern;
  const char* text;
  int begin;  // -1: no match
  int end;
};

class RexSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RexSearch, FindsLeftmostMatch) {
  const SearchCase& c = GetParam();
  const SQChar* err = nullptr;
  SQRex* rx = sqstd_rex_compile(c.pattern, &err);
  ASSERT_NE(rx, nullptr) << c.pattern << ": " << (err ? err : "");
  const SQChar *b = nullptr, *e = nullptr;
  SQBool found = sqstd_rex_search(rx, c.text, &b, &e);
  if (c.begin < 0) {
    EXPECT_FALSE(found) << c.pattern << " in " << c.text;
  } else {
    ASSERT_TRUE(found) << c.pattern << " in " << c.text;
    EXPECT_EQ(b - c.text, c.begin) << c.pattern << " in " << c.text;
    EXPECT_EQ(e - c.text, c.end) << c.pattern << " in " << c.text;
  }
  sqstd_rex_free(rx);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, RexSearch,
    ::testing::Values(SearchCase{"abc", "xxabcxx", 2, 5}, SearchCase{"a.c", "a\nc", 0, 3},
                      SearchCase{"^ab", "cab", -1, 0}, SearchCase{"ab$", "abab", 2, 4},
                      SearchCase{"a*", "bbb", 0, 0}, SearchCase{"ba*", "baaac", 0, 4},
                      SearchCase{"a+b", "xaaab", 1, 5}, SearchCase{"colou?r", "color", 0, 5},
                      SearchCase{"a{2}", "aaaa", 0, 2}, SearchCase{"a{2,}", "caaaa", 1, 5},
                      SearchCase{"a{1,3}", "aaaa", 0, 3}, SearchCase{"cat|dog", "hotdog", 3, 6},
                      SearchCase{"[0-9]+", "ab123c", 2, 5}, SearchCase{"[^a-z]", "abC", 2, 3},
                      SearchCase{"[]x]", "a]", 1, 2}, SearchCase{"\\d+", "v42", 1, 3},
                      SearchCase{"\\D", "12x", 2, 3}, SearchCase{"\\w+", "  id_9 ", 2, 4},
                      SearchCase{"\\s", "ab\tc", 2, 3}, SearchCase{"\\x+", "zzBEEFzz", 2, 6},
                      SearchCase{"\\bis\\b", "this is", 5, 7}, SearchCase{"\\Bis", "this", 2, 4},
                      SearchCase{"\\.", "a.b", 1, 2}, SearchCase{"\\t", "a\tb", 1, 2},
                      SearchCase{"[\\d_]+", "x1_2y", 1, 4}, SearchCase{"\\l+", "ABcdE", 2, 4},
                      SearchCase{"\\u+", "abCDe", 2, 4}, SearchCase{"(a|ab)c", "abc", 0, 3},
                      SearchCase{"(?:ab)+", "xababx", 1, 5}, SearchCase{"(a*)*b", "aaab", 0, 4},
                      SearchCase{"x*$", "abc", 3, 3}, SearchCase{"\\p", "ab,c", 2, 3}),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
      // Readable names: the pattern with its punctuation spelled as '_'.
      std::string name = std::to_string(info.index) + "_";
      for (const char* p = info.param.pattern; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(Rex, MatchRequiresTheWholeString) {
  struct {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {{"[a-z]+", "hello", true}, {"[a-z]+", "hello!", false}, {"a|ab", "ab", true},
               {"\\d*", "", true}, {"(ab)*c", "ababc", true}, {"b", "ab", false}};
  for (const auto& c : cases) {
    SQRex* rx = sqstd_rex_compile(c.pattern, nullptr);
    ASSERT_NE(rx, nullptr) << c.pattern;
    EXPECT_EQ(sqstd_rex_match(rx, c.text) != SQFalse, c.matches) << c.pattern << " on " << c.text;
    sqstd_rex_free(rx);
  }
}

TEST(Rex, CapturesNumberGroupsByOpeningParenthesis) {
  SQRex* rx = sqstd_rex_compile("(\\w+)@((\\w+)\\.com)", nullptr);
  ASSERT_NE(rx, nullptr);
  EXPECT_EQ(sqstd_rex_getsubexpcount(rx), 4);
  const char* text = "mail: joe@host.com now";
  ASSERT_TRUE(sqstd_rex_search(rx, text, nullptr, nullptr));
  const char* expected[] = {"joe@host.com", "joe", "host.com", "host"};
  for (int i = 0; i < 4; ++i) {
    SQRexMatch m;
    ASSERT_TRUE(sqstd_rex_getsubexp(rx, i, &m));
    EXPECT_EQ(std::string(m.begin, static_cast<size_t>(m.len)), expected[i]) << "group " << i;
  }
  SQRexMatch m;
  EXPECT_FALSE(sqstd_rex_getsubexp(rx, 4, &m));
  sqstd_rex_free(rx);
}

TEST(Rex, RepeatedGroupKeepsItsLastIteration) {
  SQRex* rx = sqstd_rex_compile("(\\d)+", nullptr);
  ASSERT_TRUE(sqstd_rex_search(rx, "x123", nullptr, nullptr));
  SQRexMatch m;
  sqstd_rex_getsubexp(rx, 1, &m);
  EXPECT_EQ(std::string(m.begin, static_cast<size_t>(m.len)), "3");
  sqstd_rex_free(rx);
}

TEST(Rex, SearchRangeAnchorsAtTheRangeStart) {
  SQRex* rx = sqstd_rex_compile("^b", nullptr);
  const char* text = "abc";
  const SQChar *b, *e;
  EXPECT_TRUE(sqstd_rex_searchrange(rx, text + 1, text + 3, &b, &e));
  EXPECT_EQ(b, text + 1);
  EXPECT_FALSE(sqstd_rex_searchrange(rx, text, text + 3, &b, &e));
  sqstd_rex_free(rx);
}

TEST(Rex, LongSubjectDoesNotExhaustTheStack) {
  std::string text(200000, 'a');
  text += "b";
  SQRex* rx = sqstd_rex_compile("(a|x)*b", nullptr);
  EXPECT_TRUE(sqstd_rex_match(rx, text.c_str()));
  sqstd_rex_free(rx);
}

TEST(Rex, RejectsMalformedPatternsWithAMessage) {
  for (const char* bad : {"(ab", "ab)", "[ab", "*a", "a{2", "a{3,1}", "a\\", "[z-a]", "a{x}"}) {
    const SQChar* err = nullptr;
    SQRex* rx = sqstd_rex_compile(bad, &err);
    EXPECT_EQ(rx, nullptr) << bad;
    EXPECT_NE(err, nullptr) << bad;
    sqstd_rex_free(rx);
  }
}

}  // namespace
