#pragma once
// Re-flow of the editor's text into manual pages: lines of at most W bytes of the system code
// page and pages of at most N lines, each page followed by an empty line.
#include <QByteArray>
#include <QString>

namespace reflow
{

inline const QString kLineBytesPrompt = QStringLiteral("輸入: 1行放??個字母(字節數)");
inline const QString kPageLinesPrompt = QStringLiteral("輸入: 1幕可放??行文字");
inline const QString kTitle = QStringLiteral("重排文字");
inline const QString kJoinQuestion = QStringLiteral(" 不 保留原換行符?");
inline const QString kKeepQuestion = QStringLiteral("已排版好! 不 恢復到原文字?");
inline const QString kBackupFile = QStringLiteral("TMP.RTF");
inline const QString kSourceFile = QStringLiteral("CH.TXT");
inline const QString kResultFile = QStringLiteral("CHB.TXT");
// The status line's note when a file the re-flow needs cannot be written; the text is then
// as it was.
inline const QString kNotReflowed = QStringLiteral("文字沒有重排:");

// The first byte of a double-byte character in the code page (iconv name). Big5 and GBK both
// lead with 0x81..0xFE; testing for "above 160" instead would split GBK's characters whose
// first byte lies in 0x81..0xA0.
bool isLeadByte(unsigned char byte, const QString &codePage);

// The defaults the command offers: the total (the sign's length or height) divided by the
// measure of one letter, both rounded half to even first, whole-number division; 0 when the
// measure rounds to 0. The caller makes a page-line default of 0 into 1.
int defaultCount(double total, double measure);

// The line filter: the text's empty lines are dropped; every other line follows with CR LF,
// or, when joining, directly after the one before it.
QString filterLines(const QString &text, bool join);

// The byte pass over the filtered text's bytes (its CR LF line ends included): a line is broken
// after exactly `lineBytes` bytes; a double-byte character that would begin in the last column
// moves to the next line and leaves a blank behind; a line end that falls where a line is full
// makes no empty line. `lineBytes` is compared with the column exactly, so a fraction never
// breaks a line. A 0 byte ends the pass, as the end of the bytes does; a lead byte without its
// second byte at the end is kept alone.
QByteArray bytePass(const QByteArray &source, double lineBytes, const QString &codePage);

// The pages of the byte pass's lines: up to `pageLines` lines a page, an empty line after each
// page; an empty line or the end of the lines ends the text (the end with one more empty line).
QString rebuildPages(const QString &passedText, double pageLines);

struct Params {
    double lineBytes = 0; // W, at least 2
    double pageLines = 0; // N, at least 1
    bool join = false; // the text's own line ends are dropped
};

struct Result {
    bool ok = false;
    QString text; // the re-flowed text
    QString error;
};

// The whole re-flow of the editor's text in the system code page, leaving the two scratch files
// in the folder as the operator knows them: "CH.TXT" with the filtered text and "CHB.TXT" with
// the byte pass's lines (both deleted first in any letter case). A scratch file that cannot be
// written fails the whole re-flow, so the caller keeps the text as it is.
Result reflowText(const QString &folder, const QString &text, const Params &params);

} // namespace reflow
