/*
 * Keeps one pointer to the installed dialogs; while it is null, callers share a QtDialogs built on
 * first use.
 */
#include "forms/dialogs.h"

#include "forms/qtdialogs.h"

namespace forms
{
namespace
{
Dialogs *g_dialogs = nullptr;
}

Dialogs &dialogs()
{
    if (g_dialogs)
        return *g_dialogs;
    static QtDialogs real;
    return real;
}

ScopedDialogs::ScopedDialogs(Dialogs &dialogs)
    : m_before(g_dialogs)
{
    g_dialogs = &dialogs;
}

ScopedDialogs::~ScopedDialogs()
{
    g_dialogs = m_before;
}

} // namespace forms
