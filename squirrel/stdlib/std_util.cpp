#include "std_util.h"

namespace sqstd_util {

void register_functions(HSQUIRRELVM v, const SQRegFunction* funcs) {
  for (const SQRegFunction* f = funcs; f->name; ++f) {
    sq_pushstring(v, f->name, -1);
    sq_newclosure(v, f->f, 0);
    sq_setparamscheck(v, f->nparamscheck, f->typemask);
    sq_setnativeclosurename(v, -1, f->name);
    sq_newslot(v, -3, SQFalse);
  }
}

}  // namespace sqstd_util
