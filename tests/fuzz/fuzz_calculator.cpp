// The calculator's computations from the numbers of its boxes: each input is the texts of the
// six boxes, one a line, and three more doubles of any value.
#include "calculator/calculation.h"
#include "core/lang/numbers.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const double raw[] = { in.rawDouble(), in.rawDouble(), in.rawDouble() };
    double box[6];
    for (double &b : box)
        b = lang::val(in.line());
    (void)drux::reloadTexts(box[0], box[1], box[2]);
    (void)drux::capacityTexts(box[3], box[4], box[5]);
    (void)drux::reloadTexts(raw[0], raw[1], raw[2]);
    (void)drux::capacityTexts(raw[0], raw[1], raw[2]);
    for (const double x : raw) {
        (void)drux::CH10_16(x);
        (void)drux::PD16(x);
    }
    return 0;
}
