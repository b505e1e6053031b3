// A VM whose print and error output land in strings, for running small scripts.
#pragma once

#include <string>

#include "squirrel.h"

class ScriptHarness {
 public:
  ScriptHarness();
  ~ScriptHarness();
  ScriptHarness(const ScriptHarness&) = delete;
  ScriptHarness& operator=(const ScriptHarness&) = delete;

  // Compiles and runs `source`; false when it does not compile or raises.
  // The raised value's string form is then in error_message().
  bool run(const std::string& source);

  HSQUIRRELVM vm() const { return vm_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  const std::string& error_message() const { return error_; }

 private:
  static void print_to_out(HSQUIRRELVM v, const SQChar* fmt, ...);
  static void print_to_err(HSQUIRRELVM v, const SQChar* fmt, ...);

  HSQUIRRELVM vm_;
  std::string out_;
  std::string err_;
  std::string error_;
};
