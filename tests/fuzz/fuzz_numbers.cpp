// The number rules: the value of a text, rounding, the range-checked conversions, integer
// division and the number as text. Each input is a text and any two doubles.
#include "core/lang/numbers.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdlib>

namespace
{

void useNumber(double x)
{
    (void)lang::roundHalfEven(x);
    (void)lang::toByte(x);
    (void)lang::toInteger(x);
    (void)lang::toLong(x);
    (void)lang::floorToLong(x);
    (void)lang::clampedFloor(x, -999, 9999);
    (void)lang::str(x);
    (void)lang::hex(x);
    (void)lang::formatZeros(x, 3);
    // A finite number written as text is valued as the same number again.
    if (std::isfinite(x)
        && lang::val(lang::cstr(x)) != lang::val(lang::cstr(lang::val(lang::cstr(x)))))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const double a = in.rawDouble();
    const double b = in.rawDouble();
    const double v = lang::val(in.line());
    if (!std::isfinite(v))
        std::abort(); // the value of a text is always a finite number
    for (const double x : { a, b, v }) {
        useNumber(x);
        (void)lang::idiv(x, a);
        (void)lang::imod(x, b);
    }
    return 0;
}
