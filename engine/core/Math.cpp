#include "engine/core/Math.h"

#include <math.h>

namespace engine::Mathf {

// The global names, not std::'s: with -fno-builtin-sinf and the rest (the math library's
// compile rules) these stay calls, and the program's sinf is musl's.
float Sin(float radians) {
    return ::sinf(radians);
}
float Cos(float radians) {
    return ::cosf(radians);
}
float Atan2(float y, float x) {
    return ::atan2f(y, x);
}
float Acos(float x) {
    return ::acosf(x);
}
float Log2(float x) {
    return ::log2f(x);
}
float Pow(float base, float exponent) {
    return ::powf(base, exponent);
}
double Sin(double radians) {
    return ::sin(radians);
}
double Cos(double radians) {
    return ::cos(radians);
}

}  // namespace engine::Mathf
