#pragma once
// Writes RTF in the form the Windows rich-text control writes and reads.
#include "core/richtext/richcontent.h"

#include <QByteArray>
#include <QString>

namespace richtext
{

// The document code page (\ansicpg) is `systemCodePage`. Each font gets the charset whose code
// page holds its name and text (a Latin font with Latin text: 0; Chinese: 136 or 134); a
// character its font's code page cannot hold is written as \u with "?" as the fallback. The
// last paragraph is ended by a \par like every other, as the control does.
QByteArray writeRtf(const RichContent &content, const QString &systemCodePage);

} // namespace richtext
