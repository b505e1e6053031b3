#include "sqvm.h"
bool Compile(SQVM* vm, SQLEXREADFUNC, SQUserPointer, const char*, SQObjectPtr&, bool, bool) {
  vm->RaiseError("compiler not available");
  return false;
}
