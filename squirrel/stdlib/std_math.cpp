// The math library: the C math functions over script numbers, rand/srand
// and the RAND_MAX and PI constants.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "sqstdmath.h"
#include "std_util.h"

namespace {

SQFloat float_arg(HSQUIRRELVM v, SQInteger idx) {
  SQFloat f = 0;
  sq_getfloat(v, idx, &f);
  return f;
}

// Script floats are single precision and the C library is called at that
// precision too (sinf, powf, ...), so results agree to the last bit with
// other builds of the language.
template <float (*F)(float)>
SQInteger unary(HSQUIRRELVM v) {
  sq_pushfloat(v, static_cast<SQFloat>(F(static_cast<float>(float_arg(v, 2)))));
  return 1;
}

template <float (*F)(float, float)>
SQInteger binary(HSQUIRRELVM v) {
  sq_pushfloat(v, static_cast<SQFloat>(F(static_cast<float>(float_arg(v, 2)), static_cast<float>(float_arg(v, 3)))));
  return 1;
}

float c_sqrt(float x) { return std::sqrt(x); }
float c_sin(float x) { return std::sin(x); }
float c_cos(float x) { return std::cos(x); }
float c_tan(float x) { return std::tan(x); }
float c_asin(float x) { return std::asin(x); }
float c_acos(float x) { return std::acos(x); }
float c_atan(float x) { return std::atan(x); }
float c_log(float x) { return std::log(x); }
float c_log10(float x) { return std::log10(x); }
float c_exp(float x) { return std::exp(x); }
float c_floor(float x) { return std::floor(x); }
float c_ceil(float x) { return std::ceil(x); }
float c_fabs(float x) { return std::fabs(x); }
float c_atan2(float y, float x) { return std::atan2(y, x); }
float c_pow(float x, float y) { return std::pow(x, y); }

SQInteger math_abs(HSQUIRRELVM v) {
  SQInteger n = 0;
  sq_getinteger(v, 2, &n);
  // Negating INT_MIN wraps like every other script integer operation.
  sq_pushinteger(v, n < 0 ? static_cast<SQInteger>(0u - static_cast<SQUnsignedInteger>(n)) : n);
  return 1;
}

// rand/srand draw from the additive generator of the GNU C library's rand()
// (x[n] = x[n-3] + x[n-31], seeded through a Lehmer sequence, the first 310
// draws discarded), so a script sees the same numbers and the same RAND_MAX on
// every platform; the Windows C library's rand() tops out at 32767.
class ScriptRandom {
 public:
  static constexpr SQInteger kMax = 2147483647;

  ScriptRandom() { seed(1); }

  void seed(uint32_t start) {
    int32_t word = static_cast<int32_t>(start ? start : 1);
    state_[0] = word;
    for (int i = 1; i < kDegree; ++i) {
      // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
      const int64_t high = word / 127773, low = word % 127773;
      int64_t next = 16807 * low - 2836 * high;
      if (next < 0) next += 2147483647;
      word = static_cast<int32_t>(next);
      state_[i] = word;
    }
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < kDegree * 10; ++i) draw();
  }

  SQInteger draw() {
    const uint32_t sum = static_cast<uint32_t>(state_[front_]) + static_cast<uint32_t>(state_[rear_]);
    state_[front_] = static_cast<int32_t>(sum);
    front_ = (front_ + 1) % kDegree;
    rear_ = (rear_ + 1) % kDegree;
    return static_cast<SQInteger>(sum >> 1);
  }

 private:
  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  int32_t state_[kDegree];
  int front_ = 0;
  int rear_ = 0;
};

// One sequence for the process, as with the C library's rand().
ScriptRandom& script_random() {
  static ScriptRandom random;
  return random;
}

SQInteger math_srand(HSQUIRRELVM v) {
  SQInteger start = 0;
  sq_getinteger(v, 2, &start);
  script_random().seed(static_cast<uint32_t>(start));
  return 0;
}

SQInteger math_rand(HSQUIRRELVM v) {
  sq_pushinteger(v, script_random().draw());
  return 1;
}

const SQRegFunction kMathFunctions[] = {
    {"sqrt", unary<c_sqrt>, 2, ".n"},
    {"sin", unary<c_sin>, 2, ".n"},
    {"cos", unary<c_cos>, 2, ".n"},
    {"asin", unary<c_asin>, 2, ".n"},
    {"acos", unary<c_acos>, 2, ".n"},
    {"log", unary<c_log>, 2, ".n"},
    {"log10", unary<c_log10>, 2, ".n"},
    {"tan", unary<c_tan>, 2, ".n"},
    {"atan", unary<c_atan>, 2, ".n"},
    {"atan2", binary<c_atan2>, 3, ".nn"},
    {"pow", binary<c_pow>, 3, ".nn"},
    {"floor", unary<c_floor>, 2, ".n"},
    {"ceil", unary<c_ceil>, 2, ".n"},
    {"exp", unary<c_exp>, 2, ".n"},
    {"srand", math_srand, 2, ".n"},
    {"rand", math_rand, 1, nullptr},
    {"fabs", unary<c_fabs>, 2, ".n"},
    {"abs", math_abs, 2, ".n"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

extern "C" SQRESULT sqstd_register_mathlib(HSQUIRRELVM v) {
  sqstd_util::register_functions(v, kMathFunctions);
  sq_pushstring(v, "RAND_MAX", -1);
  sq_pushinteger(v, ScriptRandom::kMax);
  sq_newslot(v, -3, SQFalse);
  sq_pushstring(v, "PI", -1);
  sq_pushfloat(v, static_cast<SQFloat>(3.14159265358979323846));
  sq_newslot(v, -3, SQFalse);
  return SQ_OK;
}
