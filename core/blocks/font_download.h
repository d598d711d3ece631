#pragma once
// The clock font download (command 0x5A): the font code, the file's length in three bytes,
// then the file's bytes one by one, and the end marker. A controller that receives fewer bytes
// than announced is left with a broken font, so the file and the code are checked before the
// first byte, and a file that fails midway stops the download with a clear text.
#include "core/blocks/checked.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace blocks
{

// The first length byte must hold L \ 65536.
constexpr qint64 kFontFileLimit = 16777216;
// Every this many bytes the download shows its progress and tests the stop flag.
constexpr qint64 kFontStopMark = 1000;

struct FontStart {
    quint8 code = 0; // ZKLX as a byte
    qint64 length = 0; // L
    // The code byte and the three length bytes, as they follow 55 5A.
    QByteArray head() const;
};

// The file that Text3 names exists, can be read and is below 16,777,216 bytes, and the font
// code gives a byte.
Checked<FontStart> checkFontDownload(const QString &path, const QString &ZKLX);

// The clock font of the program folder, where a path names no file: its j_q.bin in any letter
// case (the folders come with "J_Q.BIN", the name the tooltips give), else `folder` &
// "j_q.bin" all the same.
QString clockFontPath(const QString &folder);

// L \ 65536, (L mod 65536) \ 256, L mod 256.
QByteArray fontLengthBytes(qint64 length);

// "SEND: " & sent & "/" & length & "byte".
QString fontProgressText(qint64 sent, qint64 length);
// After byte i (from 1): the progress text, one pass of events and the stop test are due.
bool isFontStopMark(qint64 i);
// Passes through the event queue after each byte for the text of ZKYS: 1 up to its number,
// none for 0 or less or a text without a number.
qint64 fontPausePasses(const QString &ZKYS);
// "字庫文件=" & length with its sign place & " 字節", what choosing the file shows.
QString fontFileText(qint64 length);

// Reads the font file byte by byte for the download. A file that cannot be read further, or
// that ends before the length announced, gives the refusal that stops the download.
class FontFileReader
{
public:
    FontFileReader(const QString &path, qint64 length);
    Checked<quint8> next();

private:
    QFile m_file;
    qint64 m_length;
    qint64 m_read = 0;
    bool m_opened = false;
    QByteArray m_buffer;
    int m_at = 0;
};

} // namespace blocks
