// The --json output: what a script reads must always parse.
#include <gtest/gtest.h>

#include "cli/json.h"

TEST(Json, ObjectsKeepOrderAndQuoteEverything) {
  Json report = Json::object();
  report.set("command", "dump").set("exit", 0).set("ok", true).set("none", Json());
  Json log = Json::array();
  log.push("line \"one\"\n").push("tab\tand \\ back\x01");
  report.set("log", log);
  report.set("exit", 1);  // replaced in place
  EXPECT_EQ(report.dump(),
            "{\"command\":\"dump\",\"exit\":1,\"ok\":true,\"none\":null,"
            "\"log\":[\"line \\\"one\\\"\\n\",\"tab\\tand \\\\ back\\u0001\"]}");
}

TEST(Json, TextThatIsNotUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(json_quote("ベース"), "\"ベース\"");
  EXPECT_EQ(json_quote("d\xFCmp"), "\"d\\ufffdmp\"");        // Latin-1 file name
  EXPECT_EQ(json_quote("\xE3\x83"), "\"\\ufffd\\ufffd\"");    // cut short
  EXPECT_EQ(json_quote("\xED\xA0\x80"), "\"\\ufffd\\ufffd\\ufffd\"");  // a surrogate
  EXPECT_EQ(json_quote("\xF0\x9F\x8E\xAE"), "\"\xF0\x9F\x8E\xAE\"");
}
