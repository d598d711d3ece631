#pragma once
// Reading the system's font configuration is most of the time the first text measure of a
// program takes. Started on a thread of its own before the application object is made, it runs
// while the program connects to the display; the first measure then finds it read.
#include <thread>

namespace forms
{

class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    // Waits for the reading, where wait() was not called.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Returns once the configuration is read; call it before the first font is used, so that
    // the reading is not done twice.
    void wait();

private:
    std::thread m_thread;
};

} // namespace forms
