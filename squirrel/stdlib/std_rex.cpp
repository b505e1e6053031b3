// The regular-expression matcher behind the `regexp` class: the pattern is
// compiled to a small backtracking program (char, class, split, jump, save),
// and matching runs it with an explicit choice-point stack so that long
// subjects cannot exhaust the C stack.
//
// Where the language's own matcher differs from the usual regular expressions,
// this one follows it: a group inside a repetition keeps its first match, \b
// is a boundary only beside a space or at either end of the text, \mXY
// matches a balanced run from X to its matching Y, a quantifier where an item
// should be is that character itself, and quantifiers do not stack.
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sqstdstring.h"

namespace {

enum Op : unsigned char {
  OP_CHAR,      // arg: the byte
  OP_ANY,       // any byte
  OP_CLASS,     // arg: index into classes
  OP_BOL,       // at the start of the searched text
  OP_EOL,       // at the end of the text
  OP_WORDB,     // word boundary
  OP_NWORDB,    // not a word boundary
  OP_BALANCED,  // arg: open char, x: close char
  OP_SPLIT,     // try x first, then y
  OP_JMP,       // x
  OP_SAVE,      // arg: capture slot
  OP_MARK,      // arg: loop register; remembers the position at loop entry
  OP_PROGRESS,  // arg: loop register; fails when the loop body matched nothing
  OP_MATCH
};

struct Inst {
  Op op;
  int arg;
  int x;
  int y;
};

struct CharClass {
  bool bits[256];
};

// Pattern syntax tree, only alive during compilation.
struct Node {
  enum Kind { Empty, Char, Any, Class, Bol, Eol, WordB, NWordB, Balanced, Group, Concat, Alt, Repeat } kind = Empty;
  int value = 0;  // char, class index or capture number (-1: no capture); Balanced: open char
  int close = 0;  // Balanced: close char
  int min = 0, max = -1;
  std::vector<Node*> kids;
};

// The manual's \w is the letters and digits only; \b uses the same notion.
bool is_word(unsigned char c) { return std::isalnum(c) != 0; }

// The predefined classes of the escape letters; returns false for a letter
// that names no class.
bool class_of_escape(char letter, CharClass& cc) {
  int (*pred)(int) = nullptr;
  bool negate = std::isupper(static_cast<unsigned char>(letter)) && letter != 'B';
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'a': pred = std::isalpha; break;
    case 'w': pred = nullptr; break;
    case 's': pred = std::isspace; break;
    case 'd': pred = std::isdigit; break;
    case 'x': pred = std::isxdigit; break;
    case 'c': pred = std::iscntrl; break;
    case 'p': pred = std::ispunct; break;
    case 'l':
      if (letter == 'l') { pred = std::islower; negate = false; break; }
      return false;
    case 'u':
      if (letter == 'u') { pred = std::isupper; negate = false; break; }
      return false;
    default: return false;
  }
  for (int c = 0; c < 256; ++c) {
    bool in = pred ? pred(c) != 0 : is_word(static_cast<unsigned char>(c));
    cc.bits[c] = negate ? !in : in;
  }
  return true;
}

char plain_escape(char c) {
  switch (c) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case 'f': return '\f';
    case 'v': return '\v';
    default: return c;
  }
}

class Parser {
 public:
  explicit Parser(const char* p) : p_(p) {}
  std::vector<Node*> pool;
  std::vector<CharClass> classes;
  int ncaptures = 1;  // capture 0 is the whole match
  const char* error = nullptr;

  Node* parse() {
    Node* n = alternation();
    if (!error && *p_) error = *p_ == ')' ? "unexpected ')'" : "unexpected character";
    return n;
  }
  ~Parser() {
    for (Node* n : pool) delete n;
  }

 private:
  const char* p_;

  Node* make(Node::Kind k) {
    Node* n = new Node;
    n->kind = k;
    pool.push_back(n);
    return n;
  }

  Node* alternation() {
    Node* left = concat();
    if (error || *p_ != '|') return left;
    Node* alt = make(Node::Alt);
    alt->kids.push_back(left);
    while (!error && *p_ == '|') {
      ++p_;
      // An alternative after '|' may not be empty.
      if (*p_ == '\0' || *p_ == ')' || *p_ == '|') {
        error = "letter expected";
        break;
      }
      alt->kids.push_back(concat());
    }
    return alt;
  }

  Node* concat() {
    Node* seq = make(Node::Concat);
    while (!error && *p_ && *p_ != '|' && *p_ != ')') {
      Node* atom_node = atom();
      if (error) break;
      seq->kids.push_back(quantified(atom_node));
    }
    return seq;
  }

  bool read_number(int& out) {
    if (!std::isdigit(static_cast<unsigned char>(*p_))) return false;
    long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p_))) {
      n = n * 10 + (*p_++ - '0');
      if (n > 0xFFFF) {
        error = "repetition count too large";
        return false;
      }
    }
    out = static_cast<int>(n);
    return true;
  }

  static bool is_quantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

  // One quantifier at most follows an item.
  Node* quantified(Node* inner) {
    int mn, mx;
    char c = *p_;
    if (c == '*') { mn = 0; mx = -1; ++p_; }
    else if (c == '+') { mn = 1; mx = -1; ++p_; }
    else if (c == '?') { mn = 0; mx = 1; ++p_; }
    else if (c == '{') {
      ++p_;
      if (!read_number(mn)) {
        if (!error) error = "number expected";
        return inner;
      }
      mx = mn;
      if (*p_ == ',') {
        ++p_;
        mx = -1;
        if (std::isdigit(static_cast<unsigned char>(*p_)) && !read_number(mx)) return inner;
      }
      if (*p_ != '}') {
        error = "expected '}'";
        return inner;
      }
      ++p_;
      if (mx != -1 && mx < mn) {
        error = "invalid repetition range";
        return inner;
      }
    } else {
      return inner;
    }
    if (is_quantifier(*p_)) {
      error = "unexpected character";
      return inner;
    }
    Node* r = make(Node::Repeat);
    r->min = mn;
    r->max = mx;
    r->kids.push_back(inner);
    return r;
  }

  Node* atom() {
    char c = *p_++;
    switch (c) {
      case '(': {
        Node* g = make(Node::Group);
        if (p_[0] == '?' && p_[1] == ':') {
          p_ += 2;
          g->value = -1;
        } else {
          g->value = ncaptures++;
        }
        g->kids.push_back(alternation());
        if (error) return g;
        if (*p_ != ')') {
          error = "expected paren";
          return g;
        }
        ++p_;
        return g;
      }
      case '[': return bracket();
      case '.': return make(Node::Any);
      case '^': return make(Node::Bol);
      case '$': return make(Node::Eol);
      case '\\': {
        char e = *p_;
        if (!e) {
          error = "unexpected end of pattern";
          return nullptr;
        }
        ++p_;
        if (e == 'b') return make(Node::WordB);
        if (e == 'B') return make(Node::NWordB);
        if (e == 'm') {
          if (!p_[0] || !p_[1]) {
            error = "balanced chars expected";
            return nullptr;
          }
          Node* n = make(Node::Balanced);
          n->value = static_cast<unsigned char>(*p_++);
          n->close = static_cast<unsigned char>(*p_++);
          return n;
        }
        CharClass cc;
        if (class_of_escape(e, cc)) {
          Node* n = make(Node::Class);
          n->value = static_cast<int>(classes.size());
          classes.push_back(cc);
          return n;
        }
        Node* n = make(Node::Char);
        n->value = static_cast<unsigned char>(plain_escape(e));
        return n;
      }
      default: {
        Node* n = make(Node::Char);
        n->value = static_cast<unsigned char>(c);
        return n;
      }
    }
  }

  Node* bracket() {
    CharClass cc{};
    bool negate = false;
    if (*p_ == '^') {
      negate = true;
      ++p_;
    }
    bool first = true;
    while (*p_ && (*p_ != ']' || first)) {
      first = false;
      unsigned char lo;
      if (*p_ == '\\') {
        ++p_;
        if (!*p_) break;
        CharClass pre;
        if (class_of_escape(*p_, pre)) {
          for (int i = 0; i < 256; ++i) cc.bits[i] = cc.bits[i] || pre.bits[i];
          ++p_;
          continue;
        }
        lo = static_cast<unsigned char>(plain_escape(*p_++));
      } else {
        lo = static_cast<unsigned char>(*p_++);
      }
      unsigned char hi = lo;
      if (*p_ == '-' && p_[1] && p_[1] != ']') {
        ++p_;
        if (*p_ == '\\') {
          ++p_;
          hi = static_cast<unsigned char>(plain_escape(*p_++));
        } else {
          hi = static_cast<unsigned char>(*p_++);
        }
        if (hi < lo) {
          error = "invalid range";
          return nullptr;
        }
      }
      for (int i = lo; i <= hi; ++i) cc.bits[i] = true;
    }
    if (*p_ != ']') {
      error = "expected ']'";
      return nullptr;
    }
    ++p_;
    if (negate)
      for (bool& b : cc.bits) b = !b;
    Node* n = make(Node::Class);
    n->value = static_cast<int>(classes.size());
    classes.push_back(cc);
    return n;
  }
};

}  // namespace

struct SQRex {
  std::vector<Inst> prog;
  std::vector<CharClass> classes;
  int ncaptures = 1;
  int nloops = 0;
  std::vector<const char*> slots;  // 2 per capture, from the last successful match
  bool matched = false;
};

namespace {

int emit(SQRex& rx, Op op, int arg = 0, int x = 0, int y = 0) {
  rx.prog.push_back({op, arg, x, y});
  return static_cast<int>(rx.prog.size()) - 1;
}

bool too_big(const SQRex& rx) { return rx.prog.size() > 200000; }

void gen(SQRex& rx, const Node* n);

// Appends one unbounded loop over `body`; the progress check stops a body
// that can match the empty string from looping forever.
void gen_star(SQRex& rx, const Node* body) {
  int loop = rx.nloops++;
  int split = emit(rx, OP_SPLIT);
  rx.prog[split].x = split + 1;
  emit(rx, OP_MARK, loop);
  gen(rx, body);
  emit(rx, OP_PROGRESS, loop);
  emit(rx, OP_JMP, 0, split);
  rx.prog[split].y = static_cast<int>(rx.prog.size());
}

void gen(SQRex& rx, const Node* n) {
  if (too_big(rx)) return;
  switch (n->kind) {
    case Node::Empty: break;
    case Node::Char: emit(rx, OP_CHAR, n->value); break;
    case Node::Any: emit(rx, OP_ANY); break;
    case Node::Class: emit(rx, OP_CLASS, n->value); break;
    case Node::Bol: emit(rx, OP_BOL); break;
    case Node::Eol: emit(rx, OP_EOL); break;
    case Node::WordB: emit(rx, OP_WORDB); break;
    case Node::NWordB: emit(rx, OP_NWORDB); break;
    case Node::Balanced: emit(rx, OP_BALANCED, n->value, n->close); break;
    case Node::Concat:
      for (const Node* k : n->kids) gen(rx, k);
      break;
    case Node::Group:
      if (n->value >= 0) emit(rx, OP_SAVE, 2 * n->value);
      gen(rx, n->kids[0]);
      if (n->value >= 0) emit(rx, OP_SAVE, 2 * n->value + 1);
      break;
    case Node::Alt: {
      std::vector<int> jumps;
      for (size_t i = 0; i < n->kids.size(); ++i) {
        if (i + 1 < n->kids.size()) {
          int split = emit(rx, OP_SPLIT);
          rx.prog[split].x = split + 1;
          gen(rx, n->kids[i]);
          jumps.push_back(emit(rx, OP_JMP));
          rx.prog[split].y = static_cast<int>(rx.prog.size());
        } else {
          gen(rx, n->kids[i]);
        }
      }
      for (int j : jumps) rx.prog[j].x = static_cast<int>(rx.prog.size());
      break;
    }
    case Node::Repeat: {
      const Node* body = n->kids[0];
      for (int i = 0; i < n->min && !too_big(rx); ++i) gen(rx, body);
      if (n->max < 0) {
        gen_star(rx, body);
      } else {
        std::vector<int> splits;
        for (int i = n->min; i < n->max && !too_big(rx); ++i) {
          int split = emit(rx, OP_SPLIT);
          rx.prog[split].x = split + 1;
          splits.push_back(split);
          gen(rx, body);
        }
        for (int s : splits) rx.prog[s].y = static_cast<int>(rx.prog.size());
      }
      break;
    }
  }
}

// Whether the position `sp` is a word boundary: at the start before a
// non-space, at the end after one, or where the character at `sp` and the one
// after it differ in being spaces. Only spaces separate words here.
bool at_boundary(const char* bol, const char* eol, const char* sp) {
  auto space = [eol](const char* p) { return p < eol && std::isspace(static_cast<unsigned char>(*p)) != 0; };
  if (sp == bol && !space(sp)) return true;
  if (sp == eol) return sp > bol && !space(sp - 1);
  return space(sp) != space(sp + 1);
}

// The end of the balanced run starting at `sp` (its first character must be
// `open`; it ends after the `close` that brings the depth back to zero), or
// null when the text ends first.
const char* balanced_end(const char* eol, const char* sp, int open, int close) {
  if (sp >= eol || static_cast<unsigned char>(*sp) != open) return nullptr;
  int depth = 1;
  for (const char* p = sp + 1; p < eol; ++p) {
    int c = static_cast<unsigned char>(*p);
    if (c == close) {
      if (--depth == 0) return p + 1;
    } else if (c == open) {
      ++depth;
    }
  }
  return nullptr;
}

struct Choice {
  int pc;  // -1: an undo record for slot `slot`
  const char* sp;
  int slot;
};

// Runs the program from `start`; true when it reaches MATCH (with `must_end`,
// only at the end of the text).
bool run(SQRex& rx, const char* bol, const char* eol, const char* start, bool must_end,
         std::vector<const char*>& slots, std::vector<const char*>& marks) {
  std::vector<Choice> stack;
  int pc = 0;
  const char* sp = start;
  const int nslots = 2 * rx.ncaptures;
  for (;;) {
    bool fail = false;
    const Inst& in = rx.prog[pc];
    switch (in.op) {
      case OP_CHAR:
        if (sp < eol && static_cast<unsigned char>(*sp) == in.arg) { ++sp; ++pc; }
        else fail = true;
        break;
      case OP_ANY:
        if (sp < eol) { ++sp; ++pc; }
        else fail = true;
        break;
      case OP_CLASS:
        if (sp < eol && rx.classes[in.arg].bits[static_cast<unsigned char>(*sp)]) { ++sp; ++pc; }
        else fail = true;
        break;
      case OP_BOL:
        if (sp == bol) ++pc;
        else fail = true;
        break;
      case OP_EOL:
        if (sp == eol) ++pc;
        else fail = true;
        break;
      case OP_WORDB:
      case OP_NWORDB:
        if (at_boundary(bol, eol, sp) == (in.op == OP_WORDB)) ++pc;
        else fail = true;
        break;
      case OP_BALANCED: {
        const char* end = balanced_end(eol, sp, in.arg, in.x);
        if (end) {
          sp = end;
          ++pc;
        } else {
          fail = true;
        }
        break;
      }
      case OP_SPLIT:
        stack.push_back({in.y, sp, 0});
        pc = in.x;
        break;
      case OP_JMP: pc = in.x; break;
      case OP_SAVE:
        // A group that already matched (in an earlier pass of a loop around
        // it) keeps that match.
        if (!slots[in.arg | 1]) {
          stack.push_back({-1, slots[in.arg], in.arg});
          slots[in.arg] = sp;
        }
        ++pc;
        break;
      case OP_MARK:
        stack.push_back({-1, marks[in.arg], nslots + in.arg});
        marks[in.arg] = sp;
        ++pc;
        break;
      case OP_PROGRESS:
        if (marks[in.arg] == sp) fail = true;
        else ++pc;
        break;
      case OP_MATCH:
        if (must_end && sp != eol) {
          fail = true;
          break;
        }
        slots[0] = start;
        slots[1] = sp;
        return true;
    }
    if (!fail) continue;
    for (;;) {
      if (stack.empty()) return false;
      Choice c = stack.back();
      stack.pop_back();
      if (c.pc < 0) {
        if (c.slot < nslots) slots[c.slot] = c.sp;
        else marks[c.slot - nslots] = c.sp;
        continue;
      }
      pc = c.pc;
      sp = c.sp;
      break;
    }
  }
}

bool match_at(SQRex* exp, const char* bol, const char* eol, const char* at, bool must_end) {
  std::vector<const char*> slots(2 * exp->ncaptures, nullptr);
  std::vector<const char*> marks(exp->nloops, nullptr);
  if (!run(*exp, bol, eol, at, must_end, slots, marks)) return false;
  exp->slots = slots;
  exp->matched = true;
  return true;
}

}  // namespace

extern "C" {

SQRex* sqstd_rex_compile(const SQChar* pattern, const SQChar** error) {
  Parser parser(pattern ? pattern : "");
  Node* root = parser.parse();
  if (parser.error) {
    if (error) *error = parser.error;
    return nullptr;
  }
  SQRex* rx = new (std::nothrow) SQRex;
  if (!rx) {
    if (error) *error = "out of memory";
    return nullptr;
  }
  rx->classes = parser.classes;
  rx->ncaptures = parser.ncaptures;
  gen(*rx, root);
  emit(*rx, OP_MATCH);
  if (too_big(*rx)) {
    delete rx;
    if (error) *error = "pattern too large";
    return nullptr;
  }
  if (error) *error = nullptr;
  return rx;
}

void sqstd_rex_free(SQRex* exp) { delete exp; }

SQBool sqstd_rex_match(SQRex* exp, const SQChar* text) {
  const char* end = text + std::strlen(text);
  return match_at(exp, text, end, text, true) ? SQTrue : SQFalse;
}

SQBool sqstd_rex_searchrange(SQRex* exp, const SQChar* text_begin, const SQChar* text_end,
                             const SQChar** out_begin, const SQChar** out_end) {
  for (const char* at = text_begin; at <= text_end; ++at) {
    if (match_at(exp, text_begin, text_end, at, false)) {
      if (out_begin) *out_begin = exp->slots[0];
      if (out_end) *out_end = exp->slots[1];
      return SQTrue;
    }
  }
  exp->matched = false;
  return SQFalse;
}

SQBool sqstd_rex_search(SQRex* exp, const SQChar* text, const SQChar** out_begin, const SQChar** out_end) {
  return sqstd_rex_searchrange(exp, text, text + std::strlen(text), out_begin, out_end);
}

SQInteger sqstd_rex_getsubexpcount(SQRex* exp) { return exp->ncaptures; }

SQBool sqstd_rex_getsubexp(SQRex* exp, SQInteger n, SQRexMatch* subexp) {
  if (n < 0 || n >= exp->ncaptures) return SQFalse;
  if (!exp->matched || !exp->slots[2 * n] || !exp->slots[2 * n + 1]) {
    subexp->begin = nullptr;
    subexp->len = -1;
    return SQTrue;
  }
  subexp->begin = exp->slots[2 * n];
  subexp->len = static_cast<SQInteger>(exp->slots[2 * n + 1] - exp->slots[2 * n]);
  return SQTrue;
}

}  // extern "C"
