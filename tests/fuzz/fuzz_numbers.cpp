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
    (void)vb::roundHalfEven(x);
    (void)vb::toByte(x);
    (void)vb::toInteger(x);
    (void)vb::toLong(x);
    (void)vb::floorToLong(x);
    (void)vb::clampedFloor(x, -999, 9999);
    (void)vb::str(x);
    (void)vb::hex(x);
    (void)vb::formatZeros(x, 3);
    // A finite number written as text is valued as the same number again.
    if (std::isfinite(x) && vb::val(vb::cstr(x)) != vb::val(vb::cstr(vb::val(vb::cstr(x)))))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const double a = in.rawDouble();
    const double b = in.rawDouble();
    const double v = vb::val(in.line());
    if (!std::isfinite(v))
        std::abort(); // the value of a text is always a finite number
    for (const double x : { a, b, v }) {
        useNumber(x);
        (void)vb::idiv(x, a);
        (void)vb::imod(x, b);
    }
    return 0;
}
