#include "std_blob_buffer.h"

#include <cstring>
#include <new>
#include <utility>

namespace sqstd_stream {

SQInteger BlobBuffer::read(void* buffer, SQInteger size) {
  if (size <= 0) return 0;
  SQInteger avail = len() - pos_;
  if (avail <= 0) return 0;
  SQInteger n = size < avail ? size : avail;
  std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

SQInteger BlobBuffer::write(const void* buffer, SQInteger size) {
  if (size <= 0) return 0;
  size_t end = static_cast<size_t>(pos_) + static_cast<size_t>(size);
  if (end > data_.size() && !resize_to(end)) return 0;
  std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(size));
  pos_ += size;
  return size;
}

SQInteger BlobBuffer::seek(SQInteger offset, SQInteger origin) {
  long long base;
  switch (origin) {
    case SQ_SEEK_SET: base = 0; break;
    case SQ_SEEK_CUR: base = pos_; break;
    case SQ_SEEK_END: base = len(); break;
    default: return -1;
  }
  long long target = base + offset;
  if (target < 0 || target > len()) return -1;
  pos_ = static_cast<SQInteger>(target);
  return 0;
}

bool BlobBuffer::resize_to(size_t size) {
  // A script can ask for any size; running out of memory is its error, not
  // the host's crash.
  if (size > static_cast<size_t>(kMaxSize)) return false;
  try {
    data_.resize(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool BlobBuffer::resize(SQInteger size) {
  if (size < 0 || size > kMaxSize) return false;
  if (size < len()) {
    data_.resize(static_cast<size_t>(size));
    if (pos_ > size) pos_ = size;
    return true;
  }
  try {
    data_.reserve(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void BlobBuffer::swap2() {
  for (size_t i = 0; i + 1 < data_.size(); i += 2) std::swap(data_[i], data_[i + 1]);
}

void BlobBuffer::swap4() {
  for (size_t i = 0; i + 3 < data_.size(); i += 4) {
    std::swap(data_[i], data_[i + 3]);
    std::swap(data_[i + 1], data_[i + 2]);
  }
}

}  // namespace sqstd_stream
