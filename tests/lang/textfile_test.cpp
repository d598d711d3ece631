/*
 * Checks splitting text into lines, reading files in the system code page, and turning lines back
 * into bytes. The pure splitting is tested on its own; the rest goes through the TextFileOnDisk
 * fixture, which gives each test a temporary folder and restores the code page afterwards. A test
 * sets the code page first, writes bytes with put and then reads them back, because the same bytes
 * mean other characters under another code page.
 */
#include "core/lang/codepage.h"
#include "core/lang/textfile.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// CR LF, a lone LF and a lone CR each end a line, and the pair counts once: "A\n\r\nB" has one
// empty line in the middle, not two. A line end closes its line and does not open another, so
// "A\r\n" is one line and "A\r\n\r\n" is two.
TEST(TextFile, SplitLines)
{
    struct Case {
        const char *text;
        QStringList lines;
    };
    const Case cases[] = {
        { "", {} },
        { "A", { "A" } },
        { "A\r\n", { "A" } },
        { "A\r\nB", { "A", "B" } },
        { "A\r\n\r\n", { "A", "" } },
        { "\r\n", { "" } },
        { "A\nB\n", { "A", "B" } },
        { "A\rB", { "A", "B" } },
        { "A\r\rB", { "A", "", "B" } },
        { "A\n\r\nB", { "A", "", "B" } },
        { " 1 \r\n\t2", { " 1 ", "\t2" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(textfile::splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

class TextFileOnDisk : public ::testing::Test
{
protected:
    void TearDown() override { cp::setSystemCodePage(m_saved); }

    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // The file is closed when f goes out of scope on return, which writes out its buffer, so
        // the caller can read the path at once. An existing file of that name is overwritten.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    QString m_saved = cp::systemCodePage();
};

TEST_F(TextFileOnDisk, ReadsLinesInTheSystemCodePage)
{
    struct Case {
        const char *codePage;
        QByteArray bytes;
        QStringList lines;
    };
    // In the broken-character case a lead byte stands right before CR LF. It must become one
    // replacement character without swallowing the CR, or the line would end differently. An empty
    // file gives an empty list, which is not the same as the missing value of a file that cannot
    // be read.
    const Case cases[] = {
        { "CP950", "CONFIG.RGY\r\n", { "CONFIG.RGY" } },
        { "CP950", "\xA4\xA4\xA4\xE5\r\n040\r\n", { QString::fromUtf8("中文"), "040" } },
        { "CP950", "FILE:SEND", { "FILE:SEND" } },
        { "CP950", "a\nb\n", { "a", "b" } },
        { "CP950", "\xA4\r\nx", { QString(QChar(0xFFFD)), "x" } }, // broken character
        { "CP950", "", {} },
        { "GBK", "\xD6\xD0\xCE\xC4\r\n", { QString::fromUtf8("中文") } },
    };
    int n = 0;
    for (const Case &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        const QString path = put(QStringLiteral("f%1.txt").arg(n++), c.bytes);
        EXPECT_EQ(textfile::readAnsiLines(path), c.lines) << c.bytes.toHex().constData();
    }
}

TEST_F(TextFileOnDisk, UnreadableFileGivesNothing)
{
    EXPECT_EQ(textfile::readAnsiLines(m_dir.filePath("missing.txt")), std::nullopt);
    // A folder exists but cannot be read as a file, and counts as unreadable too.
    EXPECT_EQ(textfile::readAnsiLines(m_dir.path()), std::nullopt);
    EXPECT_EQ(textfile::readAnsiText(m_dir.filePath("missing.txt")), std::nullopt);
}

TEST_F(TextFileOnDisk, WholeTextKeepsLineEnds)
{
    cp::setSystemCodePage(QStringLiteral("CP950"));
    const QString path = put("t.txt", "A\r\n\xA4\xA4\n");
    EXPECT_EQ(textfile::readAnsiText(path), QString::fromUtf8("A\r\n中\n"));
}

TEST_F(TextFileOnDisk, LinesBytesEndEveryLineWithCrLf)
{
    struct Case {
        const char *codePage;
        QStringList lines;
        QByteArray bytes;
    };
    // No lines and one empty line must stay distinct: the first gives no bytes, the second a
    // single CR LF. That is what lets both of them survive the round trip below.
    const Case cases[] = {
        { "CP950", {}, "" },
        { "CP950", { "" }, "\r\n" },
        { "CP950", { "CONFIG.RGY" }, "CONFIG.RGY\r\n" },
        { "CP950", { "a", "", QString::fromUtf8("中") }, "a\r\n\r\n\xA4\xA4\r\n" },
        { "GBK", { QString::fromUtf8("中") }, "\xD6\xD0\r\n" },
    };
    for (const Case &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        EXPECT_EQ(textfile::ansiLinesBytes(c.lines), c.bytes) << c.lines.join('|').toStdString();
        // What is written reads back as the same lines.
        const QString path = put("round.txt", textfile::ansiLinesBytes(c.lines));
        EXPECT_EQ(textfile::readAnsiLines(path), c.lines);
    }
}

} // namespace
