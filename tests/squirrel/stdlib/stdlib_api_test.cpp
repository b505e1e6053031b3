// The C entry points hosts call directly: sqstd_format at any stack index,
// blobs created and read from C, files wrapped around a C stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sqstdblob.h"
#include "sqstdio.h"
#include "sqstdstring.h"
#include "squirrel.h"

namespace {

class StdlibApi : public ::testing::Test {
 protected:
  void SetUp() override {
    v = sq_open(1024);
    sq_pushroottable(v);
    sqstd_register_bloblib(v);
    sqstd_register_iolib(v);
    sqstd_register_stringlib(v);
    sq_settop(v, 0);
  }
  void TearDown() override { sq_close(v); }

  // Runs `return <expr>` with the value at the top of the stack as global `x`.
  std::string eval_with_x(const char* expr) {
    sq_pushroottable(v);
    sq_pushstring(v, "x", -1);
    sq_push(v, -3);
    sq_newslot(v, -3, SQFalse);
    sq_pop(v, 1);
    std::string src = std::string("return ") + expr;
    std::string result = "<error>";
    SQInteger top = sq_gettop(v);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, src.c_str(), static_cast<SQInteger>(src.size()), "t", SQFalse))) {
      sq_pushroottable(v);
      if (SQ_SUCCEEDED(sq_call(v, 1, SQTrue, SQFalse)) && SQ_SUCCEEDED(sq_tostring(v, -1))) {
        const SQChar* s;
        sq_getstring(v, -1, &s);
        result = s;
      }
    }
    sq_settop(v, top);
    return result;
  }

  HSQUIRRELVM v = nullptr;
};

TEST_F(StdlibApi, FormatReadsItsArgumentsAfterTheFormatIndex) {
  sq_pushstring(v, "ignored", -1);
  sq_pushstring(v, "%s=%04x|%.1f", -1);
  sq_pushstring(v, "id", -1);
  sq_pushinteger(v, 0xAB);
  sq_pushfloat(v, 2.25f);
  SQChar* out = nullptr;
  SQInteger len = 0;
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_format(v, 2, &len, &out)));
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "id=00ab|2.2");
  EXPECT_EQ(sq_gettop(v), 5);
}

TEST_F(StdlibApi, FormatFailureLeavesTheMessageAsLastError) {
  sq_pushstring(v, "%d and %d", -1);
  sq_pushinteger(v, 1);
  SQChar* out = nullptr;
  SQInteger len = 0;
  EXPECT_TRUE(SQ_FAILED(sqstd_format(v, 1, &len, &out)));
  sq_getlasterror(v);
  const SQChar* msg = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
  EXPECT_STREQ(msg, "not enough paramters for the given format string");
}

TEST_F(StdlibApi, BlobMemoryFromCIsWhatTheScriptSees) {
  auto* bytes = static_cast<unsigned char*>(sqstd_createblob(v, 3));
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(sq_gettop(v), 1);
  std::memcpy(bytes, "\x01\x02\xFF", 3);
  EXPECT_EQ(sqstd_getblobsize(v, -1), 3);
  SQUserPointer p = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_getblob(v, -1, &p)));
  EXPECT_EQ(p, bytes);
  EXPECT_EQ(eval_with_x("typeof x + \" \" + x.len() + \" \" + x[0] + x[1] + x[2]"), "blob 3 12255");
}

TEST_F(StdlibApi, NonBlobsAreRefused) {
  sq_pushinteger(v, 5);
  sq_newtable(v);
  SQUserPointer p = nullptr;
  EXPECT_TRUE(SQ_FAILED(sqstd_getblob(v, -1, &p)));
  EXPECT_TRUE(SQ_FAILED(sqstd_getblob(v, -2, &p)));
  EXPECT_EQ(sqstd_getblobsize(v, -1), -1);
}

TEST_F(StdlibApi, FileWrapsACStreamWithoutTakingIt) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_createfile(v, f, SQFalse)));
  SQFILE back = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_getfile(v, -1, &back)));
  EXPECT_EQ(back, static_cast<SQFILE>(f));
  EXPECT_EQ(eval_with_x("(x.writen(0x41424344, 'i'), x.flush(), x.len())"), "4");
  EXPECT_EQ(eval_with_x("(x.close(), \"closed\")"), "closed");
  // Closing a borrowed stream leaves it open for its owner.
  std::rewind(f);
  char buf[4] = {};
  EXPECT_EQ(std::fread(buf, 1, 4, f), 4u);
  EXPECT_EQ(std::memcmp(buf, "DCBA", 4), 0);
  std::fclose(f);
}

}  // namespace
