#pragma once
// The play file and the session: the one reading of a play file's lines into the session and
// the one writing of the session as the play file's lines.
#include "core/playfile/play_file.h"
#include "core/session/session.h"

#include <QStringList>

namespace playfile
{

// The session after the lines `values` holds (readerValues: the file's lines, a missing line
// with a default taking it), each read by its rule. A line left out keeps what `before` holds,
// and so does a value its control would refuse: a board type or scan board outside its list,
// a port number the port cannot take (COMK still takes the line), a stem from a line of under
// five characters, a blank line 10.
session::Session readSession(const Lines &values, session::Session before);

// The 63 lines the session gives, in the writer's forms: lines 1-22 are what SAVEPLAY1 puts
// into CONFIG1, lines 23-63 what saveplay2 puts into CONFIG2.
QStringList sessionLines(const session::Session &s);

// The session's value of a settings-block line that is a box's text (23-62 but 25 and 44);
// nullptr for any other line.
session::BoxText session::Settings::*settingsBox(int lineNumber);

} // namespace playfile
