// The base library and the default delegates of every built-in type, written
// against the public interface. The VM calls sq_base_register on the root table
// of every new VM, and builds one delegate table per type from these lists.
#pragma once

#include "squirrel.h"

// Registers print, error, assert, array, type, ..., and the _version_ family of
// constants in the table at the top of the stack.
void sq_base_register(HSQUIRRELVM v);

// Each list ends with an entry whose name is null. nparamscheck and typemask as
// for sq_setparamscheck; the name is also the native closure's name.
extern const SQRegFunction sq_table_delegate_funcs[];
extern const SQRegFunction sq_array_delegate_funcs[];
extern const SQRegFunction sq_string_delegate_funcs[];
extern const SQRegFunction sq_number_delegate_funcs[];  // integer, float and bool
extern const SQRegFunction sq_closure_delegate_funcs[];  // closure and native closure
extern const SQRegFunction sq_generator_delegate_funcs[];
extern const SQRegFunction sq_thread_delegate_funcs[];
extern const SQRegFunction sq_class_delegate_funcs[];
extern const SQRegFunction sq_instance_delegate_funcs[];
extern const SQRegFunction sq_weakref_delegate_funcs[];
