// array.sort: the reference interpreter's heap sort, step for step.
//
// Scripts print arrays whose items tie under the comparison, and a compare
// function may print or count its calls, so both the final order of ties and
// the sequence of comparisons are part of the behaviour. The heap is the
// reference's: the children of item i are 2i and 2i+1 (item 0 is its own first
// child), and every sift compares the two children before the parent.
#include "base_array_sort.h"
#include "base_util.h"

#include <algorithm>
#include <vector>

#include "sqarray.h"
#include "sqvm.h"

namespace {

inline bool both_numbers(const SQObject& a, const SQObject& b) {
  return (a._type & SQOBJECT_NUMERIC) && (b._type & SQOBJECT_NUMERIC);
}

// Swaps two slots without touching reference counts.
inline void swap_slots(SQObjectPtr& a, SQObjectPtr& b) {
  SQObject t = a;
  static_cast<SQObject&>(a) = static_cast<const SQObject&>(b);
  static_cast<SQObject&>(b) = t;
}

// Sorts the array's own storage in place. A compare function (or a _cmp
// metamethod) runs script code that may resize the array; the storage is
// checked after every such call, so the sort never reads or writes outside it.
class HeapSort {
 public:
  HeapSort(SQVM* v, SQArray* a, const SQObjectPtr* func)
      : v_(v), a_(a), func_(func ? *func : SQObjectPtr()), custom_(func != nullptr) {
    size_ = a->_values.size();
    items_ = a->_values.data();
  }

  bool run() {
    if (!custom_) return heapsort<kBuiltinOrder>();
    if (!prepare_calls()) return false;
    // A script comparator, nearly always what a sort is given, is run
    // directly; anything else goes through the general call.
    return func_._type == OT_CLOSURE ? heapsort<kScriptFunction>() : heapsort<kOtherFunction>();
  }

 private:
  enum Order { kBuiltinOrder, kScriptFunction, kOtherFunction };

  template <Order kind>
  bool heapsort() {
    SQInteger n = (SQInteger)size_;
    for (SQInteger i = n / 2; i >= 0; i--)
      if (!sift_down<kind>(i, n - 1)) return false;
    for (SQInteger i = n - 1; i >= 1; i--) {
      swap_slots(items_[0], items_[(size_t)i]);
      if (!sift_down<kind>(0, i - 1)) return false;
    }
    return true;
  }

  // bottom is the last index still in the heap.
  template <Order kind>
  bool sift_down(SQInteger root, SQInteger bottom) {
    SQInteger child;
    while ((child = root * 2) <= bottom) {
      // The next round reads the grandchildren, four items side by side; a
      // large heap jumps through memory, so fetch them while this round compares.
      if (child * 2 <= bottom) __builtin_prefetch(&items_[(size_t)child * 2]);
      SQInteger larger = child, order = 0;
      if (child != bottom) {
        if (!compare<kind>(child, child + 1, order)) return false;
        if (order <= 0) larger = child + 1;
      }
      if (!compare<kind>(root, larger, order)) return false;
      if (order >= 0) return true;
      if (root == larger) {
        v_->RaiseError("inconsistent compare function");
        return false;
      }
      swap_slots(items_[(size_t)root], items_[(size_t)larger]);
      root = larger;
    }
    return true;
  }

  // The three argument slots above the top: room for them once, and no
  // references in them between calls (a script function's frame drops its
  // arguments when it ends; anything else is cleared after its call), so
  // every call writes them without releasing what was there.
  bool prepare_calls() {
    base_ = v_->_top;
    if (base_ + 3 > (SQInteger)v_->_stack.size() && !v_->GrowStack(base_ + 3)) {
      v_->RaiseError("stack overflow");
      return false;
    }
    v_->ClearSlots(base_, base_ + 3);
    return true;
  }

  static void put(SQObjectPtr& slot, const SQObject& o) {
    static_cast<SQObject&>(slot) = o;
    if (ISREFCOUNTED(o._type)) o._unVal.pRefCounted->_uiRef++;
  }

  // Inlined into the sift: a comparator call is short enough that a call of
  // this function around it shows in the profile.
  template <Order kind>
  __attribute__((always_inline)) bool compare(SQInteger i, SQInteger j, SQInteger& order) {
    const SQObjectPtr& a = items_[(size_t)i];
    const SQObjectPtr& b = items_[(size_t)j];
    if (kind == kBuiltinOrder) {
      if (both_numbers(a, b)) {
        order = NumberOrder(a, b);
        return true;
      }
      // Copies: a _cmp metamethod may drop the array's hold on them.
      SQObjectPtr x = a, y = b;
      return v_->ObjCmp(x, y, order) && unchanged();
    }
    // The stack may have moved during the last call.
    SQObjectPtr* args = v_->_stack.data() + base_;
    put(args[0], v_->_roottable);
    put(args[1], a);
    put(args[2], b);
    v_->_top = base_ + 3;
    bool ok = kind == kScriptFunction ? v_->Run(func_, 3, base_, result_, false, SQVM::ET_CALL)
                                      : v_->Call(func_, 3, base_, result_, false);
    // A script function that has run has dropped the arguments itself.
    if (kind != kScriptFunction || !ok) v_->ClearSlots(base_, base_ + 3);
    v_->_top = base_;
    if (!ok) {
      // Whatever the compare function threw, the sort reports its own text.
      v_->RaiseError("compare func failed");
      return false;
    }
    // A float result counts by its integer part, so 0.5 means "equal".
    if (result_._type == OT_INTEGER) {
      order = result_._unVal.nInteger;
    } else if (result_._type == OT_FLOAT) {
      order = sqbase::float_to_int(result_._unVal.fFloat);
    } else {
      v_->RaiseError("numeric value expected as return value of the compare function");
      return false;
    }
    return unchanged();
  }

  bool unchanged() {
    if (a_->_values.size() == size_ && a_->_values.data() == items_) return true;
    v_->RaiseError("array resized during sort operation");
    return false;
  }

  SQVM* v_;
  SQArray* a_;
  SQObjectPtr func_;
  // One result holder for every call: a number left in it needs no release.
  SQObjectPtr result_;
  bool custom_;
  SQInteger base_ = 0;
  size_t size_ = 0;
  SQObjectPtr* items_ = nullptr;
};

// Integers that compare equal cannot be told apart, so any correct sort gives
// the reference's result; a plain sort of the values is the fast way there.
bool sort_integers(SQArray* a) {
  std::vector<SQObjectPtr>& items = a->_values;
  for (const SQObjectPtr& o : items)
    if (o._type != OT_INTEGER) return false;
  std::vector<SQInteger> keys(items.size());
  for (size_t i = 0; i < items.size(); i++) keys[i] = items[i]._unVal.nInteger;
  std::sort(keys.begin(), keys.end());
  for (size_t i = 0; i < items.size(); i++) items[i]._unVal.nInteger = keys[i];
  return true;
}

}  // namespace

SQInteger sqbase::array_sort(HSQUIRRELVM v) {
  SQObjectPtr self = v->_stack[(size_t)v->_stackbase];  // held: a comparator may drop every other reference
  SQArray* a = self._unVal.pArray;
  bool custom = v->_top - v->_stackbase >= 2;
  // The reference leaves arrays of fewer than two items alone: no comparison runs.
  if (a->Size() < 2) return 0;
  if (!custom && sort_integers(a)) return 0;
  SQObjectPtr func;
  if (custom) func = v->_stack[(size_t)v->_stackbase + 1];
  HeapSort sorter(v, a, custom ? &func : nullptr);
  return sorter.run() ? 0 : SQ_ERROR;
}
