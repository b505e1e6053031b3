#include "sqlexer.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace {
// Eight hex digits fill the 32-bit script integer.
const int kMaxHexDigits = 8;

const std::unordered_map<std::string, SQInteger>& Keywords() {
  static const std::unordered_map<std::string, SQInteger> k = {
      {"while", TK_WHILE},       {"do", TK_DO},           {"if", TK_IF},
      {"else", TK_ELSE},         {"break", TK_BREAK},     {"continue", TK_CONTINUE},
      {"return", TK_RETURN},     {"null", TK_NULL},       {"function", TK_FUNCTION},
      {"local", TK_LOCAL},       {"for", TK_FOR},         {"foreach", TK_FOREACH},
      {"in", TK_IN},             {"typeof", TK_TYPEOF},   {"base", TK_BASE},
      {"delete", TK_DELETE},     {"try", TK_TRY},         {"catch", TK_CATCH},
      {"throw", TK_THROW},       {"clone", TK_CLONE},     {"yield", TK_YIELD},
      {"resume", TK_RESUME},     {"switch", TK_SWITCH},   {"case", TK_CASE},
      {"default", TK_DEFAULT},   {"this", TK_THIS},       {"class", TK_CLASS},
      {"extends", TK_EXTENDS},   {"constructor", TK_CONSTRUCTOR}, {"instanceof", TK_INSTANCEOF},
      {"true", TK_TRUE},         {"false", TK_FALSE},     {"static", TK_STATIC},
      {"enum", TK_ENUM},         {"const", TK_CONST},     {"__LINE__", TK_LINE},
      {"__FILE__", TK_FILE},     {"rawcall", TK_RAWCALL}};
  return k;
}
}  // namespace

SQLexer::SQLexer(SQLEXREADFUNC rg, SQUserPointer up) : _readf(rg), _up(up) { Next(); }

void SQLexer::Next() {
  SQInteger c = _readf(_up);
  _currentcolumn++;
  if (c == 0) {
    _curr = 0;
    _eof = true;
    return;
  }
  _curr = (int)(unsigned char)c;
}

SQInteger SQLexer::Fail(const char* msg) {
  _error = msg;
  return -1;
}

SQInteger SQLexer::Lex() {
  _lasttokenline = _currentline;
  while (!_eof || _curr != 0) {
    if (_eof && _curr == 0) break;
    switch (_curr) {
      case '\t': case '\r': case ' ': Next(); continue;
      case '\n':
        _currentline++;
        _prevtoken = _curtoken;
        _curtoken = '\n';
        Next();
        _currentcolumn = 1;
        continue;
      case '#':
        while (_curr != '\n' && !(_eof && _curr == 0)) Next();
        continue;
      case '/':
        Next();
        if (_curr == '*') {
          Next();
          for (;;) {
            if (_eof && _curr == 0) return Fail("missing \"*/\" in comment");
            if (_curr == '*') {
              Next();
              if (_curr == '/') {
                Next();
                break;
              }
              continue;
            }
            if (_curr == '\n') _currentline++;
            Next();
          }
          continue;
        }
        if (_curr == '/') {
          while (_curr != '\n' && !(_eof && _curr == 0)) Next();
          continue;
        }
        if (_curr == '=') { Next(); return Tok(TK_DIVEQ); }
        if (_curr == '>') { Next(); return Tok(TK_ATTR_CLOSE); }
        return Tok('/');
      case '=':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_EQ); }
        return Tok('=');
      case '<':
        Next();
        if (_curr == '=') {
          Next();
          if (_curr == '>') { Next(); return Tok(TK_3WAYSCMP); }
          return Tok(TK_LE);
        }
        if (_curr == '-') { Next(); return Tok(TK_NEWSLOT); }
        if (_curr == '<') { Next(); return Tok(TK_SHIFTL); }
        if (_curr == '/') { Next(); return Tok(TK_ATTR_OPEN); }
        return Tok('<');
      case '>':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_GE); }
        if (_curr == '>') {
          Next();
          if (_curr == '>') { Next(); return Tok(TK_USHIFTR); }
          return Tok(TK_SHIFTR);
        }
        return Tok('>');
      case '!':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_NE); }
        return Tok('!');
      case '@':
        Next();
        if (_curr == '"') return Tok(ReadString('"', true));
        return Tok('@');
      case '"':
      case '\'': return Tok(ReadString(_curr, false));
      case '{': case '}': case '(': case ')': case '[': case ']': case ';': case ',': case '?': case '^':
      case '~': {
        SQInteger t = _curr;
        Next();
        return Tok(t);
      }
      case '.':
        Next();
        if (_curr != '.') return Tok('.');
        Next();
        if (_curr != '.') return Fail("invalid token '..'");
        Next();
        return Tok(TK_VARPARAMS);
      case '&':
        Next();
        if (_curr == '&') { Next(); return Tok(TK_AND); }
        return Tok('&');
      case '|':
        Next();
        if (_curr == '|') { Next(); return Tok(TK_OR); }
        return Tok('|');
      case ':':
        Next();
        if (_curr == ':') { Next(); return Tok(TK_DOUBLE_COLON); }
        return Tok(':');
      case '*':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_MULEQ); }
        return Tok('*');
      case '%':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_MODEQ); }
        return Tok('%');
      case '-':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_MINUSEQ); }
        if (_curr == '-') { Next(); return Tok(TK_MINUSMINUS); }
        return Tok('-');
      case '+':
        Next();
        if (_curr == '=') { Next(); return Tok(TK_PLUSEQ); }
        if (_curr == '+') { Next(); return Tok(TK_PLUSPLUS); }
        return Tok('+');
      default:
        if (isdigit(_curr)) return Tok(ReadNumber());
        if (isalpha(_curr) || _curr == '_') return Tok(ReadId());
        // Any other printable character is a token of its own, so the parser
        // can say what it expected in its place.
        if (iscntrl(_curr)) return Fail("unexpected character(control)");
        {
          SQInteger t = _curr;
          Next();
          return Tok(t);
        }
    }
  }
  return Tok(0);
}

SQInteger SQLexer::Tok(SQInteger t) {
  _prevtoken = _curtoken;
  _curtoken = t;
  _tokenline = _currentline;
  return t;
}

SQInteger SQLexer::ReadId() {
  std::string s;
  do {
    s += (char)_curr;
    Next();
  } while (isalnum(_curr) || _curr == '_');
  auto it = Keywords().find(s);
  if (it != Keywords().end()) return it->second;
  _svalue = s;
  return TK_IDENTIFIER;
}

// Integer literals wrap into the 32-bit integer as C's unsigned arithmetic
// does; a decimal literal with a '.' or an exponent is a float whose value is
// the longest prefix strtod accepts, so "1.2.3" reads as 1.2.
SQInteger SQLexer::ReadNumber() {
  const int first = _curr;
  Next();
  if (first == '0' && (_curr == 'x' || _curr == 'X')) {
    Next();
    uint32_t v = 0;
    int digits = 0;
    while (isxdigit(_curr)) {
      v = v * 16u + (uint32_t)(isdigit(_curr) ? _curr - '0' : tolower(_curr) - 'a' + 10);
      digits++;
      Next();
    }
    if (digits > kMaxHexDigits) return Fail("too many digits for an Hex number");
    _nvalue = (SQInteger)v;
    return TK_INTEGER;
  }
  if (first == '0' && _curr >= '0' && _curr <= '7') {
    uint32_t v = 0;
    while (_curr >= '0' && _curr <= '7') {
      v = v * 8u + (uint32_t)(_curr - '0');
      Next();
    }
    if (isdigit(_curr)) return Fail("invalid octal number");
    _nvalue = (SQInteger)v;
    return TK_INTEGER;
  }
  std::string text(1, (char)first);
  bool isfloat = false;
  while (isdigit(_curr) || _curr == '.' || _curr == 'e' || _curr == 'E') {
    if (_curr == 'e' || _curr == 'E') {
      isfloat = true;
      text += (char)_curr;
      Next();
      if (_curr == '+' || _curr == '-') {
        text += (char)_curr;
        Next();
      }
      if (!isdigit(_curr)) return Fail("exponent expected");
      continue;
    }
    if (_curr == '.') isfloat = true;
    text += (char)_curr;
    Next();
  }
  if (isfloat) {
    _fvalue = (SQFloat)strtod(text.c_str(), nullptr);
    return TK_FLOAT;
  }
  uint32_t v = 0;
  for (char c : text) v = v * 10u + (uint32_t)(c - '0');
  _nvalue = (SQInteger)v;
  return TK_INTEGER;
}

namespace {
// The UTF-8 form of a code point; values past the 21 bits of four bytes use
// the longer forms of the original encoding, so every escape keeps its bits.
void AppendUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += (char)cp;
    return;
  }
  int extra = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : cp < 0x200000 ? 3 : cp < 0x4000000 ? 4 : 5;
  static const unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
  s += (char)(kLead[extra] | (cp >> (6 * extra)));
  for (int k = extra - 1; k >= 0; k--) s += (char)(0x80 | ((cp >> (6 * k)) & 0x3F));
}
}  // namespace

SQInteger SQLexer::ReadString(int delim, bool verbatim) {
  std::string s;
  Next();
  for (;;) {
    if (_eof && _curr == 0) return Fail("unfinished string");
    if (_curr == delim) {
      Next();
      if (verbatim && _curr == delim) {
        s += (char)delim;
        Next();
        continue;
      }
      break;
    }
    if (_curr == '\n') {
      if (!verbatim) return Fail("newline in a constant");
      _currentline++;
      s += '\n';
      Next();
      continue;
    }
    if (_curr == '\\' && !verbatim) {
      Next();
      switch (_curr) {
        case 'x': {
          Next();
          if (!isxdigit(_curr)) return Fail("hexadecimal number expected");
          int v = 0, n = 0;
          while (isxdigit(_curr) && n < 2) {
            v = v * 16 + (isdigit(_curr) ? _curr - '0' : (tolower(_curr) - 'a' + 10));
            Next();
            n++;
          }
          s += (char)v;
          continue;
        }
        case 'u':
        case 'U': {
          // \u takes up to 4 hex digits and \U up to 8; the code point is
          // written as UTF-8.
          const int maxdigits = _curr == 'u' ? 4 : 8;
          Next();
          if (!isxdigit(_curr)) return Fail("hexadecimal number expected");
          uint32_t cp = 0;
          for (int n = 0; n < maxdigits && isxdigit(_curr); n++) {
            cp = cp * 16u + (uint32_t)(isdigit(_curr) ? _curr - '0' : tolower(_curr) - 'a' + 10);
            Next();
          }
          AppendUtf8(s, cp);
          continue;
        }
        case 't': s += '\t'; break;
        case 'a': s += '\a'; break;
        case 'b': s += '\b'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 'v': s += '\v'; break;
        case 'f': s += '\f'; break;
        case '0': s += '\0'; break;
        case '\\': s += '\\'; break;
        case '"': s += '"'; break;
        case '\'': s += '\''; break;
        default: return Fail("unrecognised escaper char");
      }
      Next();
      continue;
    }
    s += (char)_curr;
    Next();
  }
  if (delim == '\'') {
    if (s.empty()) return Fail("empty constant");
    if (s.size() > 1) return Fail("constant too long");
    _nvalue = (SQInteger)(signed char)s[0];
    return TK_INTEGER;
  }
  _svalue = s;
  return TK_STRING_LITERAL;
}
