// sq: the command-line interpreter.
//
//   sq [-v] [-h] [-d] [file.nut [args...]]
//
// Without a file it reads statements from standard input. The exit status is
// the integer the script's main chunk returns (modulo 256); compile errors and
// unreadable files give 254.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "sqstdaux.h"
#include "sqstdblob.h"
#include "sqstdio.h"
#include "sqstdmath.h"
#include "sqstdstring.h"
#include "sqstdsystem.h"
#include "squirrel.h"

namespace {

const int kFailureStatus = 254;

void print_to_stdout(HSQUIRRELVM, const SQChar* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stdout, fmt, ap);
  va_end(ap);
}

void print_to_stderr(HSQUIRRELVM, const SQChar* fmt, ...) {
  // Keep the two streams in the order the script produced them.
  std::fflush(stdout);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
}

void print_version() { std::printf("%s (%d bits)\n", SQUIRREL_VERSION, static_cast<int>(sizeof(SQInteger) * 8)); }

void print_usage() {
  std::printf(
      "usage: sq [options] [file.nut [args...]]\n"
      "  -v  print the version and exit\n"
      "  -d  generate debug information\n"
      "  -h  print this help and exit\n"
      "without a file, statements are read from standard input\n");
}

void register_libraries(HSQUIRRELVM v) {
  sq_pushroottable(v);
  sqstd_register_bloblib(v);
  sqstd_register_iolib(v);
  sqstd_register_systemlib(v);
  sqstd_register_mathlib(v);
  sqstd_register_stringlib(v);
  sq_pop(v, 1);
}

void print_last_error(HSQUIRRELVM v) {
  sq_getlasterror(v);
  const SQChar* err;
  if (SQ_SUCCEEDED(sq_getstring(v, -1, &err))) std::printf("Error [%s]\n", err);
  else std::printf("Error [unknown]\n");
  sq_pop(v, 1);
}

int run_file(HSQUIRRELVM v, const char* path, int argc, char** argv) {
  SQInteger top = sq_gettop(v);
  if (SQ_FAILED(sqstd_loadfile(v, path, SQTrue))) {
    print_last_error(v);
    return kFailureStatus;
  }
  sq_pushroottable(v);
  for (int i = 0; i < argc; ++i) sq_pushstring(v, argv[i], -1);
  int status = 0;
  // A runtime error has already been reported by the error handler.
  if (SQ_SUCCEEDED(sq_call(v, 1 + argc, SQTrue, SQTrue))) {
    if (sq_gettype(v, -1) == OT_INTEGER) {
      SQInteger r = 0;
      sq_getinteger(v, -1, &r);
      status = static_cast<int>(static_cast<unsigned>(r) & 0xFF);
    }
  }
  sq_settop(v, top);
  return status;
}

// Counts the brackets still open, so that a statement spanning several lines
// is compiled only once it is complete.
int open_brackets(const std::string& code) {
  int depth = 0;
  char quote = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (quote) {
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '{' || c == '(' || c == '[') ++depth;
    else if (c == '}' || c == ')' || c == ']') --depth;
  }
  return depth;
}

void interactive(HSQUIRRELVM v) {
  print_version();
  std::string code;
  char line[4096];
  for (;;) {
    std::printf(code.empty() ? "\nsq>" : "   ");
    std::fflush(stdout);
    if (!std::fgets(line, sizeof line, stdin)) break;
    code += line;
    if (open_brackets(code) > 0) continue;
    std::string source = code;
    code.clear();
    bool show = !source.empty() && source[0] == '=';
    if (show) source = "return (" + source.substr(1) + ")";
    SQInteger top = sq_gettop(v);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, source.c_str(), static_cast<SQInteger>(source.size()),
                                      "interactive console", SQTrue))) {
      sq_pushroottable(v);
      if (SQ_SUCCEEDED(sq_call(v, 1, show ? SQTrue : SQFalse, SQTrue)) && show) {
        if (SQ_SUCCEEDED(sq_tostring(v, -1))) {
          const SQChar* s;
          sq_getstring(v, -1, &s);
          std::printf("%s\n", s);
        }
      }
    }
    sq_settop(v, top);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool debug = false;
  for (; first < argc && argv[first][0] == '-' && argv[first][1]; ++first) {
    const char* opt = argv[first];
    if (std::strcmp(opt, "-v") == 0) {
      print_version();
      return 0;
    }
    if (std::strcmp(opt, "-h") == 0) {
      print_usage();
      return 0;
    }
    if (std::strcmp(opt, "-d") == 0) {
      debug = true;
      continue;
    }
    std::printf("unknown option %s\n", opt);
    print_usage();
    return kFailureStatus;
  }

  HSQUIRRELVM v = sq_open(1024);
  sq_setprintfunc(v, print_to_stdout, print_to_stderr);
  // Line events reach a debug hook only from code compiled with -d.
  sq_enabledebuginfo(v, debug ? SQTrue : SQFalse);
  sqstd_seterrorhandlers(v);
  register_libraries(v);

  int status = 0;
  if (first < argc) status = run_file(v, argv[first], argc - first - 1, argv + first + 1);
  else interactive(v);

  sq_close(v);
  std::fflush(stdout);
  return status;
}
