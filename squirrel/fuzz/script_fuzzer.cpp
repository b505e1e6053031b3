// Fuzz target: any text, compiled and run as a script.
#include "fuzz_vm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HSQUIRRELVM v = sqfuzz::OpenVm();
  if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const SQChar*>(data), static_cast<SQInteger>(size),
                                    "fuzz", SQTrue)))
    sqfuzz::CallTop(v);
  sq_close(v);
  return 0;
}
