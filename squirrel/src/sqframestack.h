// The stack of script frames of one VM. Every script call pushes a frame and
// every return pops one, so both stay inline and small; growing the storage
// is the only out-of-line step. Kept as begin/end pointers: the running frame
// is one load away.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "sqfuncproto.h"

class SQFrameStack {
 public:
  SQFrameStack() = default;
  SQFrameStack(const SQFrameStack&) = delete;
  SQFrameStack& operator=(const SQFrameStack&) = delete;
  ~SQFrameStack() {
    clear();
    std::free(_begin);
  }

  size_t size() const { return (size_t)(_end - _begin); }
  bool empty() const { return _end == _begin; }
  SQCallInfo& back() { return _end[-1]; }
  const SQCallInfo& back() const { return _end[-1]; }
  SQCallInfo& operator[](size_t i) { return _begin[i]; }
  const SQCallInfo& operator[](size_t i) const { return _begin[i]; }
  SQCallInfo* begin() { return _begin; }
  SQCallInfo* end() { return _end; }
  // Room for one more frame without growing and within the depth limit.
  bool HasRoom() const { return _end < _limit; }
  void SetDepthLimit(size_t n) {
    _maxdepth = n;
    SetLimit();
  }
  // Pushes where HasRoom() said there is room.
  template <typename... Args>
  __attribute__((always_inline)) SQCallInfo& PushInRoom(Args&&... args) {
    SQCallInfo* f = new (_end) SQCallInfo(std::forward<Args>(args)...);
    _end++;
    return *f;
  }

  template <typename... Args>
  __attribute__((always_inline)) SQCallInfo& emplace_back(Args&&... args) {
    if (__builtin_expect(_end == _cap, 0)) Grow();
    SQCallInfo* f = new (_end) SQCallInfo(std::forward<Args>(args)...);
    _end++;
    return *f;
  }
  void push_back(const SQCallInfo& c) { emplace_back(c); }
  void push_back(SQCallInfo&& c) { emplace_back(std::move(c)); }
  __attribute__((always_inline)) void pop_back() {
    --_end;
    _end->~SQCallInfo();
  }
  void clear() {
    while (_end != _begin) pop_back();
  }
  void reserve(size_t n) {
    while ((size_t)(_cap - _begin) < n) Grow();
  }

 private:
  __attribute__((noinline)) void Grow() {
    size_t n = size();
    size_t cap = _cap != _begin ? (size_t)(_cap - _begin) * 2 : 16;
    auto* fresh = static_cast<SQCallInfo*>(std::malloc(cap * sizeof(SQCallInfo)));
    if (!fresh) throw std::bad_alloc();
    for (size_t i = 0; i < n; i++) {
      new (fresh + i) SQCallInfo(std::move(_begin[i]));
      _begin[i].~SQCallInfo();
    }
    std::free(_begin);
    _begin = fresh;
    _end = fresh + n;
    _cap = fresh + cap;
    SetLimit();
  }
  void SetLimit() { _limit = (size_t)(_cap - _begin) < _maxdepth ? _cap : _begin + _maxdepth; }

  SQCallInfo* _begin = nullptr;
  SQCallInfo* _end = nullptr;
  SQCallInfo* _cap = nullptr;
  SQCallInfo* _limit = nullptr;
  size_t _maxdepth = (size_t)-1;
};
