/* The standard error handlers: a compile-error printer and a runtime-error
 * printer that reports the message, the call stack and the locals of every
 * frame through the VM's error function. */
#ifndef SQSTD_AUX_H
#define SQSTD_AUX_H

#include "squirrel.h"

#ifdef __cplusplus
extern "C" {
#endif

SQUIRREL_API void sqstd_seterrorhandlers(HSQUIRRELVM v);
SQUIRREL_API void sqstd_printcallstack(HSQUIRRELVM v);

#ifdef __cplusplus
}
#endif

#endif
