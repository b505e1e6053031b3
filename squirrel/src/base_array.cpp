// Default delegate of arrays.
#include <cstring>
#include <vector>

#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

// The array is `this` (index 1) in every native here; its items are read by
// index each time because a callback may resize it under our feet.
static SQInteger array_size(HSQUIRRELVM v) { return sq_getsize(v, 1); }

static bool push_item(HSQUIRRELVM v, SQInteger i) {
  sq_pushinteger(v, i);
  if (SQ_FAILED(sq_rawget(v, 1))) return false;
  return true;
}

static SQInteger array_len(HSQUIRRELVM v) {
  sq_pushinteger(v, array_size(v));
  return 1;
}

static SQInteger array_append(HSQUIRRELVM v) {
  sq_push(v, 2);
  if (SQ_FAILED(sq_arrayappend(v, 1))) return SQ_ERROR;
  return 0;
}

static SQInteger array_extend(HSQUIRRELVM v) {
  SQInteger n = sq_getsize(v, 2);  // fixed first, so a.extend(a) doubles a once
  for (SQInteger i = 0; i < n; i++) {
    sq_pushinteger(v, i);
    if (SQ_FAILED(sq_rawget(v, 2))) return SQ_ERROR;
    if (SQ_FAILED(sq_arrayappend(v, 1))) return SQ_ERROR;
  }
  sq_push(v, 1);
  return 1;
}

static SQInteger array_pop(HSQUIRRELVM v) {
  if (array_size(v) == 0) return sq_throwerror(v, "empty array");
  if (SQ_FAILED(sq_arraypop(v, 1, SQTrue))) return SQ_ERROR;
  return 1;
}

static SQInteger array_top(HSQUIRRELVM v) {
  SQInteger n = array_size(v);
  if (n == 0) return sq_throwerror(v, "top() on a empty array");
  if (!push_item(v, n - 1)) return SQ_ERROR;
  return 1;
}

static SQInteger array_insert(HSQUIRRELVM v) {
  SQInteger at = arg_int(v, 2);
  if (at < 0 || at > array_size(v)) return sq_throwerror(v, "index out of range");
  sq_push(v, 3);
  if (SQ_FAILED(sq_arrayinsert(v, 1, at))) return SQ_ERROR;
  return 0;
}

static SQInteger array_remove(HSQUIRRELVM v) {
  SQInteger at = arg_int(v, 2);
  if (at < 0 || at >= array_size(v)) return sq_throwerror(v, "idx out of range");
  if (!push_item(v, at)) return SQ_ERROR;
  if (SQ_FAILED(sq_arrayremove(v, 1, at))) return SQ_ERROR;
  return 1;
}

static SQInteger array_resize(HSQUIRRELVM v) {
  SQInteger n = arg_int(v, 2);
  if (n < 0) return sq_throwerror(v, "negative size");
  SQInteger old = array_size(v);
  if (sq_gettop(v) >= 3 && n > old) {
    for (SQInteger i = old; i < n; i++) {
      sq_push(v, 3);
      if (SQ_FAILED(sq_arrayappend(v, 1))) return SQ_ERROR;
    }
    return 0;
  }
  if (SQ_FAILED(sq_arrayresize(v, 1, n))) return SQ_ERROR;
  return 0;
}

static SQInteger array_reverse(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_arrayreverse(v, 1))) return SQ_ERROR;
  return 0;
}

static SQInteger array_slice(HSQUIRRELVM v) {
  SQInteger from = 0, to = 0;
  if (!slice_bounds(v, 2, array_size(v), &from, &to)) return SQ_ERROR;
  sq_newarray(v, 0);
  SQInteger out = sq_gettop(v);
  for (SQInteger i = from; i < to; i++) {
    if (!push_item(v, i)) return SQ_ERROR;
    if (SQ_FAILED(sq_arrayappend(v, out))) return SQ_ERROR;
  }
  return 1;
}

static SQInteger array_clear(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_arrayresize(v, 1, 0))) return SQ_ERROR;
  return 0;
}

// Calls the function at index 2 with the array as `this` and the `nargs`
// values on top of the stack as arguments; leaves the result on top.
static bool call_back(HSQUIRRELVM v, SQInteger nargs) {
  SQInteger base = sq_gettop(v) - nargs;
  sq_push(v, 2);
  sq_push(v, 1);
  for (SQInteger i = 1; i <= nargs; i++) sq_push(v, base + i);
  if (SQ_FAILED(sq_call(v, nargs + 1, SQTrue, SQFalse))) return false;
  // Drop the arguments and the function, so the result takes their place.
  for (SQInteger k = sq_gettop(v) - 1; k > base; k--) sq_remove(v, k);
  return true;
}

static SQInteger array_map(HSQUIRRELVM v) {
  sq_newarray(v, 0);
  SQInteger out = sq_gettop(v);
  for (SQInteger i = 0; i < array_size(v); i++) {
    if (!push_item(v, i)) return SQ_ERROR;
    if (!call_back(v, 1)) return SQ_ERROR;
    if (SQ_FAILED(sq_arrayappend(v, out))) return SQ_ERROR;
    sq_settop(v, out);
  }
  return 1;
}

static SQInteger array_apply(HSQUIRRELVM v) {
  SQInteger top = sq_gettop(v);
  for (SQInteger i = 0; i < array_size(v); i++) {
    if (!push_item(v, i)) return SQ_ERROR;
    if (!call_back(v, 1)) return SQ_ERROR;
    sq_pushinteger(v, i);
    sq_push(v, -2);
    if (SQ_FAILED(sq_rawset(v, 1))) return SQ_ERROR;
    sq_settop(v, top);
  }
  return 0;
}

static SQInteger array_reduce(HSQUIRRELVM v) {
  if (array_size(v) == 0) return 0;
  if (!push_item(v, 0)) return SQ_ERROR;
  SQInteger acc = sq_gettop(v);
  for (SQInteger i = 1; i < array_size(v); i++) {
    sq_push(v, acc);
    if (!push_item(v, i)) return SQ_ERROR;
    if (!call_back(v, 2)) return SQ_ERROR;
    sq_remove(v, acc);
    sq_settop(v, acc);
  }
  return 1;
}

static SQInteger array_filter(HSQUIRRELVM v) {
  sq_newarray(v, 0);
  SQInteger out = sq_gettop(v);
  for (SQInteger i = 0; i < array_size(v); i++) {
    if (!push_item(v, i)) return SQ_ERROR;
    SQInteger item = sq_gettop(v);
    sq_pushinteger(v, i);
    sq_push(v, item);
    if (!call_back(v, 2)) return SQ_ERROR;
    SQBool keep = SQFalse;
    sq_tobool(v, -1, &keep);
    sq_poptop(v);
    if (keep && SQ_FAILED(sq_arrayappend(v, out))) return SQ_ERROR;
    sq_settop(v, out);
  }
  return 1;
}

static SQInteger array_find(HSQUIRRELVM v) {
  SQInteger top = sq_gettop(v);
  for (SQInteger i = 0; i < array_size(v); i++) {
    if (!push_item(v, i)) return SQ_ERROR;
    bool hit = same_value(v, -1, 2);
    sq_settop(v, top);
    if (hit) {
      sq_pushinteger(v, i);
      return 1;
    }
  }
  return 0;
}

// Sorting works on a pinned copy of the items, so a compare function that
// changes the array cannot make us read or write outside it.
namespace {

class Sorter {
 public:
  explicit Sorter(HSQUIRRELVM v) : v_(v), custom_(sq_gettop(v) >= 2) {}

  ~Sorter() {
    for (HSQOBJECT& o : items_) sq_release(v_, &o);
  }

  bool load() {
    SQInteger n = array_size(v_);
    items_.reserve((size_t)n);
    for (SQInteger i = 0; i < n; i++) {
      if (!push_item(v_, i)) return false;
      HSQOBJECT o;
      sq_resetobject(&o);
      sq_getstackobj(v_, -1, &o);
      sq_addref(v_, &o);
      items_.push_back(o);
      sq_poptop(v_);
    }
    return true;
  }

  // Heap sort, as the reference does; ties may end up in any order.
  bool sort() {
    SQInteger n = (SQInteger)items_.size();
    for (SQInteger i = n / 2 - 1; i >= 0; i--)
      if (!sift_down(i, n)) return false;
    for (SQInteger end = n - 1; end > 0; end--) {
      std::swap(items_[0], items_[(size_t)end]);
      if (!sift_down(0, end)) return false;
    }
    return true;
  }

  bool store() {
    if (array_size(v_) != (SQInteger)items_.size()) {
      sq_throwerror(v_, "array resized during sort operation");
      return false;
    }
    for (size_t i = 0; i < items_.size(); i++) {
      sq_pushinteger(v_, (SQInteger)i);
      sq_pushobject(v_, items_[i]);
      if (SQ_FAILED(sq_rawset(v_, 1))) return false;
    }
    return true;
  }

 private:
  bool sift_down(SQInteger root, SQInteger n) {
    for (;;) {
      SQInteger child = 2 * root + 1;
      if (child >= n) return true;
      SQInteger order = 0;
      if (child + 1 < n) {
        if (!compare(items_[(size_t)child], items_[(size_t)child + 1], &order)) return false;
        if (order < 0) child++;
      }
      if (!compare(items_[(size_t)root], items_[(size_t)child], &order)) return false;
      if (order >= 0) return true;
      std::swap(items_[(size_t)root], items_[(size_t)child]);
      root = child;
    }
  }

  // Numbers compare without a trip through the VM: the common case, and the
  // one sorting time is spent on.
  static bool numeric_order(const HSQOBJECT& a, const HSQOBJECT& b, SQInteger* order) {
    if (a._type == OT_INTEGER && b._type == OT_INTEGER) {
      SQInteger x = a._unVal.nInteger, y = b._unVal.nInteger;
      *order = x < y ? -1 : (x > y ? 1 : 0);
      return true;
    }
    if (!sq_isnumeric(a) || !sq_isnumeric(b)) return false;
    SQFloat x = sq_objtofloat(&a), y = sq_objtofloat(&b);
    if (x != x || y != y) return false;  // NaN: let the VM decide
    *order = x < y ? -1 : (x > y ? 1 : 0);
    return true;
  }

  bool compare(const HSQOBJECT& a, const HSQOBJECT& b, SQInteger* order) {
    if (!custom_ && numeric_order(a, b, order)) return true;
    SQInteger top = sq_gettop(v_);
    if (!custom_) {
      sq_pushobject(v_, a);
      sq_pushobject(v_, b);
      sq_reseterror(v_);
      *order = sq_cmp(v_);
      // sq_cmp has no failure result; an incomparable pair leaves an error.
      sq_getlasterror(v_);
      bool failed = sq_gettype(v_, -1) != OT_NULL;
      sq_settop(v_, top);
      return !failed;
    }
    sq_push(v_, 2);
    sq_pushroottable(v_);
    sq_pushobject(v_, a);
    sq_pushobject(v_, b);
    if (SQ_FAILED(sq_call(v_, 3, SQTrue, SQFalse))) {
      sq_settop(v_, top);
      return false;
    }
    if (sq_gettype(v_, -1) != OT_INTEGER) {
      sq_settop(v_, top);
      sq_throwerror(v_, "numeric value expected as return value of the compare function");
      return false;
    }
    sq_getinteger(v_, -1, order);
    sq_settop(v_, top);
    return true;
  }

  HSQUIRRELVM v_;
  bool custom_;
  std::vector<HSQOBJECT> items_;
};

}  // namespace

static SQInteger array_sort(HSQUIRRELVM v) {
  Sorter sorter(v);
  if (!sorter.load() || !sorter.sort() || !sorter.store()) return SQ_ERROR;
  return 0;
}

const SQRegFunction sq_array_delegate_funcs[] = {
    {"len", array_len, 1, "a"},
    {"append", array_append, 2, "a"},
    {"push", array_append, 2, "a"},
    {"extend", array_extend, 2, "aa"},
    {"pop", array_pop, 1, "a"},
    {"top", array_top, 1, "a"},
    {"insert", array_insert, 3, "an"},
    {"remove", array_remove, 2, "an"},
    {"resize", array_resize, -2, "an"},
    {"reverse", array_reverse, 1, "a"},
    {"sort", array_sort, -1, "ac"},
    {"slice", array_slice, -1, "ann"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {"clear", array_clear, 1, "."},
    {"map", array_map, 2, "ac"},
    {"apply", array_apply, 2, "ac"},
    {"reduce", array_reduce, 2, "ac"},
    {"filter", array_filter, 2, "ac"},
    {"find", array_find, 2, "a."},
    {nullptr, nullptr, 0, nullptr},
};
