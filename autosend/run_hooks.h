#pragma once
// The run's hooks on a window timer: its timer waits, the reply wait's polling and the event
// pump, all ending when the program is quitting. The window and the bare run share them.
#include "autosend/auto_sender.h"
#include "forms/formtimer.h"

namespace autosend
{

// `status` receives every text of the status box; it is also written to standard output, one
// line a text, so that an unattended run leaves a trace in whatever logs its output.
RunHooks timerHooks(forms::FormTimer &timer, std::function<void(const QString &)> status);

} // namespace autosend
