// The byte-stream interface shared by `blob` and `file`, and the script
// methods every stream class inherits from the `std_stream` base class.
#pragma once

#include "sqstdio.h"

namespace sqstd_stream {

class Stream {
 public:
  virtual ~Stream() = default;
  virtual SQInteger read(void* buffer, SQInteger size) = 0;
  virtual SQInteger write(const void* buffer, SQInteger size) = 0;
  virtual SQInteger flush() = 0;  // 0 on success
  virtual SQInteger tell() = 0;
  virtual SQInteger len() = 0;
  virtual SQInteger seek(SQInteger offset, SQInteger origin) = 0;  // 0 on success
  virtual bool is_valid() = 0;
  virtual bool eos() = 0;
  // Whether `writen` reports a short write.
  virtual bool write_failure_is_error() { return true; }
};

// Release hook for instances whose user pointer is a Stream.
SQInteger release_stream(SQUserPointer p, SQInteger size);

// Pushes the `std_stream` base class (created once, kept in the registry).
void push_stream_class(HSQUIRRELVM v);

// Creates a class deriving from `std_stream`, tags it and adds `methods`;
// leaves it on the stack.
void new_stream_class(HSQUIRRELVM v, SQUserPointer typetag, const SQRegFunction* methods);

}  // namespace sqstd_stream
