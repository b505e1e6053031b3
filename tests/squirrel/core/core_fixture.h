// A VM with print/error output captured, for tests of the engine core.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "squirrel.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Compiles and calls `src` with the root table as this; leaves the stack as found.
  bool Run(const std::string& src, bool raiseerror = false);
  // The last error as a string ("" when it is not a string).
  std::string LastError();
  // Pushes the root table slot `name`.
  void PushGlobal(const char* name);

  HSQUIRRELVM v = nullptr;

 public:
  static std::string out;
  static std::string err;
};
