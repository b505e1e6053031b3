// Placeholder until the base library lands: empty delegate lists.
#include "baselib.h"

void sq_base_register(HSQUIRRELVM) {}
const SQRegFunction sq_table_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_array_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_string_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_number_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_closure_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_generator_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_thread_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_class_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_instance_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
const SQRegFunction sq_weakref_delegate_funcs[] = {{nullptr, nullptr, 0, nullptr}};
