#pragma once
// The programs' event model: one thread, waits that let pending events run ("pump"), and an
// application-wide quitting state that ends every such loop, so nothing hangs while the program
// ends.

namespace forms
{

// Lets pending events run once (one QCoreApplication::processEvents()).
void pump();

// True once the program is ending: the application received its quit request (the last
// window closed, QCoreApplication::quit()), aboutToQuit was emitted, or a window's unload
// called setQuitting(). Every pumping loop tests it and ends. A window that normally refuses
// to close (one that only hides) should accept the close while this is true.
bool quitting();
void setQuitting(bool on = true);

} // namespace forms
