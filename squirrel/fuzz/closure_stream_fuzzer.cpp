// Fuzz target: any bytes, loaded as a compiled script and, when the loader
// accepts them, run. Whatever the loader lets through must run without a
// fault of the engine's own. A byte after the stream with its low bit set
// runs it under a debug hook (the VM takes other paths then).
#include <cstring>

#include "fuzz_vm.h"

namespace {

struct Input {
  const uint8_t* at;
  const uint8_t* end;
};

SQInteger ReadInput(SQUserPointer up, SQUserPointer dest, SQInteger size) {
  Input* in = static_cast<Input*>(up);
  if (size < 0 || size > in->end - in->at) return -1;
  std::memcpy(dest, in->at, static_cast<size_t>(size));
  in->at += size;
  return size;
}

// Line events walk the frame's line and function information.
void InspectFrame(HSQUIRRELVM v, SQInteger, const SQChar*, SQInteger, const SQChar*) {
  SQStackInfos si;
  sq_stackinfos(v, 0, &si);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HSQUIRRELVM v = sqfuzz::OpenVm();
  Input in{data, data + size};
  if (SQ_SUCCEEDED(sq_readclosure(v, ReadInput, &in))) {
    if (in.at < in.end && (*in.at & 1)) sq_setnativedebughook(v, InspectFrame);
    sqfuzz::CallTop(v);
  }
  sq_close(v);
  return 0;
}
