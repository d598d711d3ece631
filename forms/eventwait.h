#pragma once
// A wait for something that only an event can bring about (a key, a click, another window's
// answer): the thread sleeps until the next event instead of asking again and again, so a
// window that waits this way uses no processor time in between.
#include <functional>

namespace forms
{

// Lets events run until `done` returns true or the program is quitting; false in the latter
// case. `done` is asked first, so a condition that already holds does not wait.
bool waitUntil(const std::function<bool()> &done);

} // namespace forms
