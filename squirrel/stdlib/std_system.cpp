// The system library: environment, shell commands, clocks, broken-down dates
// and removing or renaming files.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "sqstdsystem.h"
#include "std_os.h"
#include "std_util.h"

namespace {

SQInteger sys_getenv(HSQUIRRELVM v) {
  const SQChar* name;
  sq_getstring(v, 2, &name);
  std::string value;
  if (!sqstd_os::get_environment(name, &value)) return 0;
  sq_pushstring(v, value.c_str(), static_cast<SQInteger>(value.size()));
  return 1;
}

SQInteger sys_system(HSQUIRRELVM v) {
  const SQChar* cmd;
  sq_getstring(v, 2, &cmd);
  sq_pushinteger(v, sqstd_os::run_command(cmd));
  return 1;
}

SQInteger sys_clock(HSQUIRRELVM v) {
  sq_pushfloat(v, static_cast<SQFloat>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC));
  return 1;
}

SQInteger sys_time(HSQUIRRELVM v) {
  sq_pushinteger(v, static_cast<SQInteger>(std::time(nullptr)));
  return 1;
}

SQInteger sys_remove(HSQUIRRELVM v) {
  const SQChar* path;
  sq_getstring(v, 2, &path);
  if (sqstd_os::remove_file(path) != 0) return sq_throwerror(v, "remove() failed");
  return 0;
}

SQInteger sys_rename(HSQUIRRELVM v) {
  const SQChar *from, *to;
  sq_getstring(v, 2, &from);
  sq_getstring(v, 3, &to);
  if (sqstd_os::rename_file(from, to) != 0) return sq_throwerror(v, "rename() failed");
  return 0;
}

void set_field(HSQUIRRELVM v, const char* name, int value) {
  sq_pushstring(v, name, -1);
  sq_pushinteger(v, value);
  sq_newslot(v, -3, SQFalse);
}

// date([time [, 'l' local | 'u' utc]])
SQInteger sys_date(HSQUIRRELVM v) {
  SQInteger top = sq_gettop(v);
  time_t t = std::time(nullptr);
  SQInteger kind = 'l';
  if (top >= 2) {
    SQInteger it;
    sq_getinteger(v, 2, &it);
    t = static_cast<time_t>(it);
  }
  if (top >= 3) sq_getinteger(v, 3, &kind);
  std::tm parts;
  if (!sqstd_os::break_down_time(t, kind == 'u', &parts)) return sq_throwerror(v, "crt api failure");
  sq_newtable(v);
  set_field(v, "sec", parts.tm_sec);
  set_field(v, "min", parts.tm_min);
  set_field(v, "hour", parts.tm_hour);
  set_field(v, "day", parts.tm_mday);
  set_field(v, "month", parts.tm_mon);
  set_field(v, "year", parts.tm_year + 1900);
  set_field(v, "wday", parts.tm_wday);
  set_field(v, "yday", parts.tm_yday);
  return 1;
}

const SQRegFunction kSystemFunctions[] = {
    {"getenv", sys_getenv, 2, ".s"},
    {"system", sys_system, 2, ".s"},
    {"clock", sys_clock, 0, nullptr},
    {"time", sys_time, 1, nullptr},
    {"date", sys_date, -1, ".nn"},
    {"remove", sys_remove, 2, ".s"},
    {"rename", sys_rename, 3, ".ss"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

extern "C" SQInteger sqstd_register_systemlib(HSQUIRRELVM v) {
  sqstd_util::register_functions(v, kSystemFunctions);
  return SQ_OK;
}
