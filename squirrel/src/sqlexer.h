// Tokenizer for the script language.
#pragma once

#include <string>

#include "sqobject.h"

enum SQToken {
  TK_IDENTIFIER = 258, TK_STRING_LITERAL, TK_INTEGER, TK_FLOAT, TK_BASE, TK_DELETE, TK_EQ, TK_NE, TK_LE,
  TK_GE, TK_SWITCH, TK_ARROW, TK_AND, TK_OR, TK_IF, TK_ELSE, TK_WHILE, TK_BREAK, TK_FOR, TK_DO, TK_NULL,
  TK_FOREACH, TK_IN, TK_NEWSLOT, TK_MODULO, TK_LOCAL, TK_CLONE, TK_FUNCTION, TK_RETURN, TK_TYPEOF, TK_UMINUS,
  TK_PLUSEQ, TK_MINUSEQ, TK_CONTINUE, TK_YIELD, TK_TRY, TK_CATCH, TK_THROW, TK_SHIFTL, TK_SHIFTR, TK_RESUME,
  TK_DOUBLE_COLON, TK_CASE, TK_DEFAULT, TK_THIS, TK_PLUSPLUS, TK_MINUSMINUS, TK_3WAYSCMP, TK_USHIFTR,
  TK_CLASS, TK_EXTENDS, TK_CONSTRUCTOR, TK_INSTANCEOF, TK_VARPARAMS, TK_LINE, TK_FILE, TK_TRUE, TK_FALSE,
  TK_MULEQ, TK_DIVEQ, TK_MODEQ, TK_ATTR_OPEN, TK_ATTR_CLOSE, TK_STATIC, TK_ENUM, TK_CONST, TK_RAWCALL
};

class SQLexer {
 public:
  SQLexer(SQLEXREADFUNC rg, SQUserPointer up);
  // Returns the next token; on a lexical error sets error() and returns 0.
  SQInteger Lex();
  const std::string& error() const { return _error; }
  SQInteger _currentline = 1;
  // The first line counts its columns from 0 and later lines from 1, as the
  // reference reports them.
  SQInteger _currentcolumn = -1;
  SQInteger _prevtoken = -1;
  SQInteger _curtoken = -1;
  SQInteger _tokenline = 1;
  SQInteger _lasttokenline = 1;
  std::string _svalue;
  SQInteger _nvalue = 0;
  SQFloat _fvalue = 0;

 private:
  void Next();
  SQInteger Tok(SQInteger t);
  SQInteger ReadString(int delim, bool verbatim);
  SQInteger ReadNumber();
  SQInteger ReadId();
  SQInteger Fail(const char* msg);
  SQLEXREADFUNC _readf;
  SQUserPointer _up;
  int _curr = 0;
  bool _eof = false;
  std::string _error;
};
