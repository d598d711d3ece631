// The port settings text ("9600,M,8,1").
#include "core/serial/port_settings.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<serial::PortSettings> settings = serial::PortSettings::parse(text);
    // What was taken is written in a form that reads back the same.
    if (settings && serial::PortSettings::parse(settings->toString()) != settings)
        std::abort();
    return 0;
}
