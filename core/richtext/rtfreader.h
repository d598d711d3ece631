#pragma once
// Reads RTF as the Windows rich-text control writes it, and plain text files.
#include "core/richtext/richcontent.h"

#include <QByteArray>
#include <QString>

namespace richtext
{

// True when the bytes start with "{\rtf", the test by which a file loads as RTF.
bool isRtf(const QByteArray &bytes);

struct RtfReadResult {
    RichContent content;
    // False when the input ended before its outer group closed (a truncated file): the content
    // then holds what was read up to there.
    bool complete = true;
};

// Reads RTF. Malformed input never fails: whatever can be read is kept, unknown control words
// and destinations are passed over. Text without a font code page of its own is read in
// \ansicpg, else in `systemCodePage`.
RtfReadResult readRtf(const QByteArray &bytes, const QString &systemCodePage);

// A plain text file in `codePage`: every line end (CR LF, CR or LF) starts a new paragraph, all
// text in `attributes`.
RichContent readPlainText(
    const QByteArray &bytes, const QString &codePage, const CharAttributes &attributes);

} // namespace richtext
