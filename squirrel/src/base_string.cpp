// Default delegate of strings.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

static std::string_view string_at(HSQUIRRELVM v, SQInteger idx) {
  const SQChar* s = "";
  sq_getstring(v, idx, &s);
  return std::string_view(s, (size_t)sq_getsize(v, idx));
}

static SQInteger string_len(HSQUIRRELVM v) {
  sq_pushinteger(v, sq_getsize(v, 1));
  return 1;
}

// Leading blanks and trailing garbage are allowed, as with the C library's
// conversions: "12abc" is 12, " 7" is 7; only a string with no number at its
// start fails. A '.' or an exponent letter anywhere makes the text a float
// for both conversions ("1e2".tointeger() is 100), otherwise it is an integer
// in the given base ("0x10".tofloat() is 0). From base 14 on, 'e' is a digit.
static bool string_to_number(const SQChar* s, int base, bool* isfloat, SQInteger* i, SQFloat* f) {
  *isfloat = false;
  for (const SQChar* t = s; *t; ++t) {
    if (*t == '.' || ((*t == 'e' || *t == 'E') && base <= 13)) {
      *isfloat = true;
      break;
    }
  }
  char* end = nullptr;
  if (*isfloat) {
    *f = (SQFloat)strtod(s, &end);
  } else {
    if (base != 0 && (base < 2 || base > 36)) return false;
    // strtoll, not strtol: a 32-bit long (Windows) would saturate where the
    // 64-bit result keeps its low bits, as script integers do.
    *i = (SQInteger)strtoll(s, &end, base);
  }
  return end != nullptr && end != s;
}

static SQInteger string_tointeger(HSQUIRRELVM v) {
  const SQChar* s = "";
  sq_getstring(v, 1, &s);
  int base = sq_gettop(v) >= 2 ? (int)arg_int(v, 2) : 10;
  bool isfloat;
  SQInteger i = 0;
  SQFloat f = 0;
  if (!string_to_number(s, base, &isfloat, &i, &f)) return sq_throwerror(v, "cannot convert the string");
  sq_pushinteger(v, isfloat ? (SQInteger)f : i);
  return 1;
}

static SQInteger string_tofloat(HSQUIRRELVM v) {
  const SQChar* s = "";
  sq_getstring(v, 1, &s);
  bool isfloat;
  SQInteger i = 0;
  SQFloat f = 0;
  if (!string_to_number(s, 10, &isfloat, &i, &f)) return sq_throwerror(v, "cannot convert the string");
  sq_pushfloat(v, isfloat ? f : (SQFloat)i);
  return 1;
}

static SQInteger string_slice(HSQUIRRELVM v) {
  const SQChar* s = "";
  sq_getstring(v, 1, &s);
  SQInteger from = 0, to = 0;
  if (!slice_bounds(v, 2, sq_getsize(v, 1), &from, &to)) return SQ_ERROR;
  sq_pushstring(v, s + from, to - from);
  return 1;
}

// A start index outside the string finds nothing, so "".find("") is null.
// Both texts end at their first NUL character, as C strings do.
static SQInteger string_find(HSQUIRRELVM v) {
  std::string_view s = string_at(v, 1);
  SQInteger start = sq_gettop(v) >= 3 ? arg_int(v, 3) : 0;
  if (start < 0 || start >= (SQInteger)s.size()) return 0;
  std::string_view sub = string_at(v, 2);
  sub = sub.substr(0, sub.find('\0'));
  s = s.substr(0, s.find('\0', (size_t)start));
  size_t at = s.find(sub, (size_t)start);
  if (at == std::string_view::npos) return 0;
  sq_pushinteger(v, (SQInteger)at);
  return 1;
}

template <int (*Convert)(int)>
static SQInteger string_convert_case(HSQUIRRELVM v) {
  std::string s(string_at(v, 1));
  for (char& c : s) c = (char)Convert((unsigned char)c);
  sq_pushstring(v, s.data(), (SQInteger)s.size());
  return 1;
}

const SQRegFunction sq_string_delegate_funcs[] = {
    {"len", string_len, 1, "s"},
    {"tointeger", string_tointeger, -1, "sn"},
    {"tofloat", string_tofloat, 1, "s"},
    {"tostring", native_tostring, 1, "."},
    {"slice", string_slice, -1, "s n n"},
    {"find", string_find, -2, "s s n"},
    {"tolower", string_convert_case<tolower>, 1, "s"},
    {"toupper", string_convert_case<toupper>, 1, "s"},
    {"weakref", native_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
