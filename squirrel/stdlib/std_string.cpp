// The string library: format, the strip family, split, escape, startswith,
// endswith and the `regexp` class over the matcher in std_rex.cpp.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "sqstdstring.h"
#include "std_util.h"

namespace {

SQInteger str_format(HSQUIRRELVM v) {
  SQChar* dest = nullptr;
  SQInteger len = 0;
  if (SQ_FAILED(sqstd_format(v, 2, &len, &dest))) return SQ_ERROR;
  sq_pushstring(v, dest, len);
  return 1;
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Pushes the part of the string at index 2 left after trimming the chosen ends.
SQInteger push_trimmed(HSQUIRRELVM v, bool left, bool right) {
  const SQChar* s;
  sq_getstring(v, 2, &s);
  const SQChar* b = s;
  const SQChar* e = s + sq_getsize(v, 2);
  if (left)
    while (b < e && is_space(*b)) ++b;
  if (right)
    while (e > b && is_space(e[-1])) --e;
  sq_pushstring(v, b, static_cast<SQInteger>(e - b));
  return 1;
}

SQInteger str_strip(HSQUIRRELVM v) { return push_trimmed(v, true, true); }
SQInteger str_lstrip(HSQUIRRELVM v) { return push_trimmed(v, true, false); }
SQInteger str_rstrip(HSQUIRRELVM v) { return push_trimmed(v, false, true); }

// Every separator character ends a token, so neighbouring separators give
// empty tokens; only a trailing empty token is dropped.
SQInteger str_split(HSQUIRRELVM v) {
  const SQChar *s, *seps;
  sq_getstring(v, 2, &s);
  sq_getstring(v, 3, &seps);
  SQInteger len = sq_getsize(v, 2);
  SQInteger nseps = sq_getsize(v, 3);
  if (nseps == 0) return sq_throwerror(v, "empty separators string");
  sq_newarray(v, 0);
  SQInteger start = 0;
  for (SQInteger i = 0; i < len; ++i) {
    if (std::memchr(seps, s[i], static_cast<size_t>(nseps))) {
      sq_pushstring(v, s + start, i - start);
      sq_arrayappend(v, -2);
      start = i + 1;
    }
  }
  if (start < len) {
    sq_pushstring(v, s + start, len - start);
    sq_arrayappend(v, -2);
  }
  return 1;
}

SQInteger str_escape(HSQUIRRELVM v) {
  const SQChar* s;
  sq_getstring(v, 2, &s);
  SQInteger len = sq_getsize(v, 2);
  std::string out;
  out.reserve(static_cast<size_t>(len));
  for (SQInteger i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      default:
        if (std::isprint(c)) {
          out.push_back(static_cast<char>(c));
        } else {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        }
    }
  }
  sq_pushstring(v, out.data(), static_cast<SQInteger>(out.size()));
  return 1;
}

SQInteger str_startswith(HSQUIRRELVM v) {
  const SQChar *s, *prefix;
  sq_getstring(v, 2, &s);
  sq_getstring(v, 3, &prefix);
  SQInteger len = sq_getsize(v, 2), plen = sq_getsize(v, 3);
  sq_pushbool(v, plen <= len && std::memcmp(s, prefix, static_cast<size_t>(plen)) == 0);
  return 1;
}

SQInteger str_endswith(HSQUIRRELVM v) {
  const SQChar *s, *suffix;
  sq_getstring(v, 2, &s);
  sq_getstring(v, 3, &suffix);
  SQInteger len = sq_getsize(v, 2), slen = sq_getsize(v, 3);
  sq_pushbool(v, slen <= len && std::memcmp(s + len - slen, suffix, static_cast<size_t>(slen)) == 0);
  return 1;
}

// ---- regexp -----------------------------------------------------------------

SQUserPointer const kRegexpTag = reinterpret_cast<SQUserPointer>(static_cast<size_t>(0x52454750));

SQInteger rex_release(SQUserPointer p, SQInteger) {
  sqstd_rex_free(static_cast<SQRex*>(p));
  return 1;
}

SQRex* self_rex(HSQUIRRELVM v) {
  SQUserPointer p = nullptr;
  if (SQ_FAILED(sq_getinstanceup(v, 1, &p, kRegexpTag)) || !p) return nullptr;
  return static_cast<SQRex*>(p);
}

#define GET_REX(v, rx)                                          \
  SQRex* rx = self_rex(v);                                      \
  if (!rx) return sq_throwerror(v, "invalid type tag")

SQInteger rex_constructor(HSQUIRRELVM v) {
  const SQChar* pattern;
  sq_getstring(v, 2, &pattern);
  const SQChar* err = nullptr;
  SQRex* rx = sqstd_rex_compile(pattern, &err);
  if (!rx) return sq_throwerror(v, err ? err : "invalid pattern");
  sq_setinstanceup(v, 1, rx);
  sq_setreleasehook(v, 1, rex_release);
  return 0;
}

// Reads the optional start offset at index 3 and checks it lies in the subject.
bool start_offset(HSQUIRRELVM v, SQInteger len, SQInteger& start) {
  start = 0;
  if (sq_gettop(v) >= 3) sq_getinteger(v, 3, &start);
  return start >= 0 && start <= len;
}

void push_range(HSQUIRRELVM v, SQInteger begin, SQInteger end) {
  sq_newtable(v);
  sq_pushstring(v, "begin", -1);
  sq_pushinteger(v, begin);
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "end", -1);
  sq_pushinteger(v, end);
  sq_newslot(v, -3, SQFalse);
}

SQInteger rex_search(HSQUIRRELVM v) {
  GET_REX(v, rx);
  const SQChar* s;
  sq_getstring(v, 2, &s);
  SQInteger len = sq_getsize(v, 2), start;
  if (!start_offset(v, len, start)) return sq_throwerror(v, "invalid starting position");
  const SQChar *b, *e;
  if (!sqstd_rex_searchrange(rx, s + start, s + len, &b, &e)) return 0;
  push_range(v, static_cast<SQInteger>(b - s), static_cast<SQInteger>(e - s));
  return 1;
}

SQInteger rex_capture(HSQUIRRELVM v) {
  GET_REX(v, rx);
  const SQChar* s;
  sq_getstring(v, 2, &s);
  SQInteger len = sq_getsize(v, 2), start;
  if (!start_offset(v, len, start)) return sq_throwerror(v, "invalid starting position");
  const SQChar *b, *e;
  if (!sqstd_rex_searchrange(rx, s + start, s + len, &b, &e)) return 0;
  SQInteger n = sqstd_rex_getsubexpcount(rx);
  sq_newarray(v, 0);
  for (SQInteger i = 0; i < n; ++i) {
    SQRexMatch m;
    sqstd_rex_getsubexp(rx, i, &m);
    // A group that matched nothing, or took no part in the match, reports an
    // empty range at 0 rather than where it stood.
    SQInteger mb = m.len > 0 ? static_cast<SQInteger>(m.begin - s) : 0;
    SQInteger me = m.len > 0 ? mb + m.len : 0;
    push_range(v, mb, me);
    sq_arrayappend(v, -2);
  }
  return 1;
}

SQInteger rex_match(HSQUIRRELVM v) {
  GET_REX(v, rx);
  const SQChar* s;
  sq_getstring(v, 2, &s);
  sq_pushbool(v, sqstd_rex_match(rx, s));
  return 1;
}

SQInteger rex_subexpcount(HSQUIRRELVM v) {
  GET_REX(v, rx);
  sq_pushinteger(v, sqstd_rex_getsubexpcount(rx));
  return 1;
}

SQInteger rex_typeof(HSQUIRRELVM v) {
  sq_pushstring(v, "regexp", -1);
  return 1;
}

const SQRegFunction kRegexpMethods[] = {
    {"constructor", sqstd_util::guarded<rex_constructor>, 2, ".s"},
    {"search", sqstd_util::guarded<rex_search>, -2, "xsn"},
    {"match", sqstd_util::guarded<rex_match>, 2, "xs"},
    {"capture", sqstd_util::guarded<rex_capture>, -2, "xsn"},
    {"subexpcount", rex_subexpcount, 1, "x"},
    {"_typeof", rex_typeof, 1, "x"},
    {nullptr, nullptr, 0, nullptr}};

const SQRegFunction kStringFunctions[] = {
    {"format", str_format, -2, ".s"},
    {"strip", str_strip, 2, ".s"},
    {"lstrip", str_lstrip, 2, ".s"},
    {"rstrip", str_rstrip, 2, ".s"},
    {"split", sqstd_util::guarded<str_split>, 3, ".ss"},
    {"escape", sqstd_util::guarded<str_escape>, 2, ".s"},
    {"startswith", str_startswith, 3, ".ss"},
    {"endswith", str_endswith, 3, ".ss"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

extern "C" SQRESULT sqstd_register_stringlib(HSQUIRRELVM v) {
  sq_pushstring(v, "regexp", -1);
  sq_newclass(v, SQFalse);
  sq_settypetag(v, -1, kRegexpTag);
  sqstd_util::register_functions(v, kRegexpMethods);
  sq_newslot(v, -3, SQFalse);
  sqstd_util::register_functions(v, kStringFunctions);
  return SQ_OK;
}
