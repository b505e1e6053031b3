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
                      SearchCase{"\\bis\\b", "is this", 0, 2},
                      SearchCase{"\\bis", "this is", -1, 0}, SearchCase{"s\\b", "this is", 3, 4},
                      SearchCase{"is\\b", "this is", 2, 4}, SearchCase{"\\bx", " x", -1, 0}, SearchCase{"\\Bis", "this", 2, 4},
                      SearchCase{"\\.", "a.b", 1, 2}, SearchCase{"\\t", "a\tb", 1, 2},
                      SearchCase{"[\\d_]+", "x1_2y", 1, 4}, SearchCase{"\\l+", "ABcdE", 2, 4},
                      SearchCase{"\\u+", "abCDe", 2, 4}, SearchCase{"(a|ab)c", "abc", 0, 3},
                      SearchCase{"(?:ab)+", "xababx", 1, 5}, SearchCase{"(a*)*b", "aaab", 0, 4},
                      SearchCase{"x*$", "abc", 3, 3}, SearchCase{"\\p", "ab,c", 2, 3},
                      SearchCase{"\\m()", "f(a(b)c) x", 1, 8}, SearchCase{"\\m()", "((x)", 1, 4},
                      SearchCase{"\\m()", "(x", -1, 0}, SearchCase{"\\m\"\"", "a\"b\"c", 1, 4},
                      SearchCase{"=\\m[]+", "=[[]][]!", 0, 7}, SearchCase{"*a", "x*a", 1, 3},
                      SearchCase{"(+)", "a+b", 1, 2}, SearchCase{"^*a", "a", 0, 1}),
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

// A group inside a repetition keeps what its first pass matched, also when a
// later pass backtracks; the whole match still takes every pass.
TEST(Rex, RepeatedGroupKeepsItsFirstIteration) {
  struct {
    const char* pattern;
    const char* text;
    const char* whole;
    const char* group;
  } cases[] = {{"(\\d)+", "x123", "123", "1"},
               {"(a|b)+", "ab", "ab", "a"},
               {"(?:(a)|b)+c", "bac", "bac", "a"},
               {"((ab)|a)*abc", "ababc", "ababc", "ab"}};
  for (const auto& c : cases) {
    SQRex* rx = sqstd_rex_compile(c.pattern, nullptr);
    ASSERT_NE(rx, nullptr) << c.pattern;
    ASSERT_TRUE(sqstd_rex_search(rx, c.text, nullptr, nullptr)) << c.pattern;
    SQRexMatch whole, group;
    sqstd_rex_getsubexp(rx, 0, &whole);
    sqstd_rex_getsubexp(rx, 1, &group);
    EXPECT_EQ(std::string(whole.begin, static_cast<size_t>(whole.len)), c.whole) << c.pattern;
    EXPECT_EQ(std::string(group.begin, static_cast<size_t>(group.len)), c.group) << c.pattern;
    sqstd_rex_free(rx);
  }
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
  struct {
    const char* pattern;
    const char* message;  // null: any message
  } cases[] = {{"(ab", "expected paren"},
               {"a(b|c", "expected paren"},
               {"a**", "unexpected character"},
               {"a+?", "unexpected character"},
               {"a{2}*", "unexpected character"},
               {"a|", "letter expected"},
               {"(a|)", "letter expected"},
               {"a||b", "letter expected"},
               {"\\m(", "balanced chars expected"},
               {"ab)", nullptr},
               {"[ab", nullptr},
               {"a{2", nullptr},
               {"a{3,1}", nullptr},
               {"a\\", nullptr},
               {"[z-a]", nullptr},
               {"a{x}", nullptr}};
  for (const auto& c : cases) {
    const SQChar* err = nullptr;
    SQRex* rx = sqstd_rex_compile(c.pattern, &err);
    EXPECT_EQ(rx, nullptr) << c.pattern;
    ASSERT_NE(err, nullptr) << c.pattern;
    if (c.message) {
      EXPECT_STREQ(err, c.message) << c.pattern;
    }
    sqstd_rex_free(rx);
  }
}

}  // namespace
