/*
 * Alternates between testing the condition and sleeping for events; quitting is tested before each
 * sleep, so shutdown ends the wait.
 */
#include "forms/eventwait.h"

#include "forms/events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace forms
{

bool waitUntil(const std::function<bool()> &done)
{
    while (!done()) {
        if (quitting())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace forms
