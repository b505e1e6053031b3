// The growable byte buffer behind a `blob`: a read/write position over a
// vector that grows when written past its end.
#pragma once

#include <vector>

#include "std_stream.h"

namespace sqstd_stream {

class BlobBuffer final : public Stream {
 public:
  // Largest size a blob may grow to: the largest script integer.
  static constexpr SQInteger kMaxSize = 0x7FFFFFFF;

  BlobBuffer() = default;

  SQInteger read(void* buffer, SQInteger size) override;
  SQInteger write(const void* buffer, SQInteger size) override;
  SQInteger flush() override { return 0; }
  SQInteger tell() override { return pos_; }
  SQInteger len() override { return static_cast<SQInteger>(data_.size()); }
  SQInteger seek(SQInteger offset, SQInteger origin) override;
  bool is_valid() override { return true; }
  bool eos() override { return pos_ >= len(); }

  // A smaller size cuts the blob (the position stays inside it); a larger one
  // only sets aside room for writes, the length stays, as with the
  // reference's blob. False when the memory cannot be had.
  bool resize(SQInteger size);
  // Makes a fresh blob of `size` zero bytes.
  bool fill_zero(SQInteger size) { return size >= 0 && resize_to(static_cast<size_t>(size)); }
  void swap2();
  void swap4();
  unsigned char* data() { return data_.data(); }
  std::vector<unsigned char>& bytes() { return data_; }

 private:
  bool resize_to(size_t size);

  std::vector<unsigned char> data_;
  SQInteger pos_ = 0;
};

}  // namespace sqstd_stream
