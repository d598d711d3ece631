#include "forms/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace forms
{

FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        // The library keeps the configuration it read as its current one, which the toolkit's
        // own FcInit() then takes. A reading that fails fails again there, and is reported then.
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the first measure reads the configuration itself.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace forms
