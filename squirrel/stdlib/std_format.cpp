// `format`: printf conventions over script values. Each conversion is handed
// to the C library one at a time, with the flags, width and precision the
// script gave, so numbers look exactly as C prints them.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "sqstdstring.h"

namespace {

const char* const kFlags = "-+ #0";
const size_t kMaxDigits = 2;
const size_t kMaxDirectiveLength = 20;

bool append_formatted(std::string& out, const char* directive, ...) __attribute__((format(printf, 2, 3)));

bool append_formatted(std::string& out, const char* directive, ...) {
  char small[128];
  va_list ap;
  va_start(ap, directive);
  int n = std::vsnprintf(small, sizeof small, directive, ap);
  va_end(ap);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return true;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(ap, directive);
  std::vsnprintf(&big[0], big.size(), directive, ap);
  va_end(ap);
  out.append(big.data(), static_cast<size_t>(n));
  return true;
}

SQRESULT format_values(HSQUIRRELVM v, SQInteger nformatstringidx, SQInteger* outlen, SQChar** output) {
  const SQChar* fmt;
  if (SQ_FAILED(sq_getstring(v, nformatstringidx, &fmt))) return sq_throwerror(v, "string expected");
  SQInteger fmtlen = sq_getsize(v, nformatstringidx);
  const SQChar* end = fmt + fmtlen;
  SQInteger nparam = nformatstringidx + 1;
  SQInteger top = sq_gettop(v);
  std::string out;
  for (const SQChar* p = fmt; p < end;) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    if (p + 1 < end && p[1] == '%') {
      out.push_back('%');
      p += 2;
      continue;
    }
    ++p;
    if (nparam > top) return sq_throwerror(v, "not enough paramters for the given format string");
    // Copy "%[flags][width][.precision]" into a directive of our own. Width
    // and precision take at most two digits each, which also bounds what one
    // conversion can make.
    const SQChar* start = p;
    std::string directive = "%";
    while (p < end && *p && std::strchr(kFlags, *p)) directive.push_back(*p++);
    size_t digits = 0;
    while (p < end && *p >= '0' && *p <= '9') {
      directive.push_back(*p++);
      if (++digits > kMaxDigits) return sq_throwerror(v, "width format too long");
    }
    if (p < end && *p == '.') {
      directive.push_back(*p++);
      digits = 0;
      while (p < end && *p >= '0' && *p <= '9') {
        directive.push_back(*p++);
        if (++digits > kMaxDigits) return sq_throwerror(v, "precision format too long");
      }
    }
    if (static_cast<size_t>(p - start) > kMaxDirectiveLength) return sq_throwerror(v, "format too long");
    if (p >= end) return sq_throwerror(v, "invalid format");
    char conv = *p++;
    SQObjectType t = sq_gettype(v, nparam);
    switch (conv) {
      case 's': {
        const SQChar* s;
        if (t != OT_STRING || SQ_FAILED(sq_getstring(v, nparam, &s)))
          return sq_throwerror(v, "string expected for the specified format");
        // As with C's %s, the text ends at its first NUL.
        size_t slen = strnlen(s, static_cast<size_t>(sq_getsize(v, nparam)));
        if (directive == "%") {
          out.append(s, slen);
        } else {
          directive += "s";
          append_formatted(out, directive.c_str(), std::string(s, slen).c_str());
        }
        break;
      }
      case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': {
        SQInteger i;
        if (t == OT_FLOAT) {
          SQFloat f;
          sq_getfloat(v, nparam, &f);
          i = static_cast<SQInteger>(f);
        } else if (t != OT_INTEGER || SQ_FAILED(sq_getinteger(v, nparam, &i))) {
          return sq_throwerror(v, "integer expected for the specified format");
        }
        directive.push_back(conv);
        if (conv == 'd' || conv == 'i' || conv == 'c')
          append_formatted(out, directive.c_str(), static_cast<int>(i));
        else
          append_formatted(out, directive.c_str(), static_cast<unsigned int>(i));
        break;
      }
      case 'f': case 'e': case 'E': case 'g': case 'G': {
        SQFloat f;
        if (t == OT_INTEGER) {
          SQInteger i;
          sq_getinteger(v, nparam, &i);
          f = static_cast<SQFloat>(i);
        } else if (t != OT_FLOAT || SQ_FAILED(sq_getfloat(v, nparam, &f))) {
          return sq_throwerror(v, "float expected for the specified format");
        }
        directive.push_back(conv);
        append_formatted(out, directive.c_str(), static_cast<double>(f));
        break;
      }
      default:
        return sq_throwerror(v, "invalid format");
    }
    ++nparam;
  }
  SQChar* buf = sq_getscratchpad(v, static_cast<SQInteger>(out.size()) + 1);
  std::memcpy(buf, out.data(), out.size());
  buf[out.size()] = '\0';
  *outlen = static_cast<SQInteger>(out.size());
  *output = buf;
  return SQ_OK;
}

}  // namespace

extern "C" SQRESULT sqstd_format(HSQUIRRELVM v, SQInteger nformatstringidx, SQInteger* outlen, SQChar** output) {
  try {
    return format_values(v, nformatstringidx, outlen, output);
  } catch (const std::bad_alloc&) {
    return sq_throwerror(v, "out of memory");
  }
}
