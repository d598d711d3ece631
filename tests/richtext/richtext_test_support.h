/*
 * Gives the rich text tests their expected values, their fixture files and a fixed code page.
 * attrs() builds the attributes to compare with, PrintTo() makes a failed comparison readable, and
 * CodePageTest puts the process-wide code page back after each test so that one test cannot affect
 * the next.
 */
#pragma once
#include "core/lang/codepage.h"
#include "core/richtext/charattributes.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace richtext
{

inline void PrintTo(const CharAttributes &a, std::ostream *os)
{
    *os << "{colour 0x" << std::hex << a.colour << std::dec << ", \"" << a.fontName.toStdString()
        << "\", " << a.size << "pt" << (a.bold ? ", bold" : "") << (a.italic ? ", italic" : "")
        << (a.underline ? ", underline" : "") << (a.strikeThrough ? ", strike" : "") << '}';
}

// Each style is looked up as a letter in styles, in no set order: "bu" gives bold and underline,
// and the default "" gives none.
inline CharAttributes attrs(int colour, const QString &font, double size, const char *styles = "")
{
    CharAttributes a;
    a.colour = colour;
    a.fontName = font;
    a.size = size;
    const QByteArray s(styles);
    a.bold = s.contains('b');
    a.italic = s.contains('i');
    a.underline = s.contains('u');
    a.strikeThrough = s.contains('s');
    return a;
}

inline QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(KX_RICHTEXT_FIXTURES "/") + QLatin1String(name));
    // A file that cannot be opened reads as empty, so callers must check for that themselves.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline QString fixturePath(const char *name)
{
    return QStringLiteral(KX_RICHTEXT_FIXTURES "/") + QLatin1String(name);
}

// Every suite runs with the Big5 system code page unless a test says otherwise.
class CodePageTest : public ::testing::Test
{
protected:
    void SetUp() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
    void TearDown() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
};

// Red sits in the low byte and blue in the high one, so \red255\green0\blue0 in a file is 0x0000FF
// here.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF0000;

inline const QString kMing = QStringLiteral("新細明體");
inline const QString kKai = QStringLiteral("標楷體");
inline const QString kSong = QStringLiteral("宋体");
inline const QString kHei = QStringLiteral("黑体");

} // namespace richtext
