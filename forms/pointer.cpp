/*
 * Qt stacks override cursors; the flag keeps at most one pushed from here, and restores only after
 * such a push.
 */
#include "forms/pointer.h"

#include <QApplication>

namespace forms
{
namespace
{
bool g_hourglass = false;
}

void showHourglass()
{
    if (g_hourglass)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_hourglass = true;
}

void showNormalPointer()
{
    if (!g_hourglass)
        return;
    QApplication::restoreOverrideCursor();
    g_hourglass = false;
}

bool hourglassShown()
{
    return g_hourglass;
}

} // namespace forms
