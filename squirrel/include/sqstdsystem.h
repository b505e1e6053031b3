/* Standard system library: environment, clock, time, dates, files. */
#ifndef SQSTD_SYSTEM_H
#define SQSTD_SYSTEM_H

#include "squirrel.h"

#ifdef __cplusplus
extern "C" {
#endif

SQUIRREL_API SQInteger sqstd_register_systemlib(HSQUIRRELVM v);

#ifdef __cplusplus
}
#endif

#endif
