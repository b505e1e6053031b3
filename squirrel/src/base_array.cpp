// Default delegate of arrays.
#include <cstring>
#include <vector>

#include "base_array_sort.h"
#include "base_util.h"
#include "baselib.h"
#include "sqarray.h"
#include "sqvm.h"

using namespace sqbase;

// The array is `this` (index 1) in every native here; its items are read by
// index each time because a callback may resize it under our feet.
static SQInteger array_size(HSQUIRRELVM v) { return sq_getsize(v, 1); }

static bool push_item(HSQUIRRELVM v, SQInteger i) {
  sq_pushinteger(v, i);
  if (SQ_FAILED(sq_rawget(v, 1))) return false;
  return true;
}

// len, push and pop run in the innermost loops of scripts; they reach the
// array directly rather than through the stack API. The type mask has made
// sure that `this` is an array.
static SQArray* self_array(HSQUIRRELVM v) { return v->_stack[(size_t)v->_stackbase]._unVal.pArray; }

static SQInteger array_len(HSQUIRRELVM v) {
  sq_pushinteger(v, self_array(v)->Size());
  return 1;
}

static SQInteger array_append(HSQUIRRELVM v) {
  self_array(v)->_values.push_back(v->_stack[(size_t)v->_stackbase + 1]);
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
  std::vector<SQObjectPtr>& items = self_array(v)->_values;
  if (items.empty()) return sq_throwerror(v, "empty array");
  SQObjectPtr last = std::move(items.back());
  items.pop_back();
  v->Push(last);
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
// values on top of the stack as arguments; the result takes the arguments'
// place on top. The call's own arguments are written straight into the
// slots above the top: one room check instead of a push each.
static bool call_back(HSQUIRRELVM v, SQInteger nargs) {
  SQInteger first = v->_top - nargs;
  SQInteger base = v->_top;
  SQInteger end = base + 1 + nargs;
  if (end > (SQInteger)v->_stack.size() && !v->GrowStack(end)) {
    v->RaiseError("stack overflow");
    return false;
  }
  SQObjectPtr* s = v->_stack.data();
  s[base] = s[v->_stackbase];
  for (SQInteger i = 0; i < nargs; i++) s[base + 1 + i] = s[first + i];
  v->_top = end;
  SQObjectPtr func = s[v->_stackbase + 1], result;  // the stack may move during the call
  bool ok = v->Call(func, nargs + 1, base, result, false);
  v->ClearSlots(first, v->_top);
  v->_top = first;
  if (!ok) return false;
  v->Push(result);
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
