#include "core/texts.h"
#include "core/timing/scheduled_entry.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Columns count from 1: in the first line the stem field fills 21 to 28, the pages 30 to 36, and
// the address groups start at 38. Trailing blanks of the stem are dropped.
TEST(ScheduledEntry, Parse)
{
    struct Case {
        const char *line;
        timing::ScheduledEntry entry;
    };
    // A group takes two columns, so the lone "1" of the last row is no address, while "05" counts
    // without its comma. The "x" in the third size field reads as 0.
    const Case cases[] = {
        { "Y_8_08:30/256_016_1/SEND    /001~002/01,02,03,",
            { "256", "016", 1, "SEND", 1, 2, { "01", "02", "03" } } },
        { "Y_8_09:00/128_032_7/SEND    /003~005/00,", { "128", "032", 7, "SEND", 3, 5, { "00" } } },
        // A shorter stem field works when a "/" ends it; the last group needs no separator.
        { "Y_8_09:00/096_016_3/AB/010~012/05", { "096", "016", 3, "AB", 10, 12, { "05" } } },
        // No "/" in columns 21 to 41: the 21 characters are the stem, the pages start at 43.
        { "Y_8_09:00/256_016_x/ABCDEFGHIJKLMNOPQRSTU_002~003_07,",
            { "256", "016", 0, "ABCDEFGHIJKLMNOPQRSTU", 2, 3, { "07" } } },
        // The list ends at the first empty group; a group of blanks is empty.
        { "Y_8_09:00/256_016_1/SEND    /001~001/01,  ,03,",
            { "256", "016", 1, "SEND", 1, 1, { "01" } } },
        { "Y_8_09:00/256_016_1/SEND    /001~001/ 1,2 ,",
            { "256", "016", 1, "SEND", 1, 1, { "1", "2" } } },
        { "Y_8_09:00/256_016_1/SEND    /001~001/", { "256", "016", 1, "SEND", 1, 1, {} } },
        { "Y_8_09:00/256_016_1/SEND    /001~001/1", { "256", "016", 1, "SEND", 1, 1, {} } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::parseEntry(c.line), c.entry) << c.line;
}

TEST(ScheduledEntry, AtMost34AddressGroups)
{
    // Padding to two digits keeps each of the 40 groups in its columns; groups 35 to 40 must be
    // dropped.
    QString line = "Y_8_09:00/256_016_1/SEND    /001~001/";
    for (int i = 1; i <= 40; ++i)
        line += QString("%1,").arg(i, 2, 10, QLatin1Char('0'));
    const auto e = timing::parseEntry(line);
    ASSERT_EQ(e.addresses.size(), 34);
    EXPECT_EQ(e.addresses.first(), "01");
    EXPECT_EQ(e.addresses.last(), "34");
}

TEST(ScheduledEntry, PageRange)
{
    struct Case {
        const char *pages;
        bool range;
        int count; // looked at only for a range
    };
    const Case cases[] = {
        { "003~005", true, 3 },
        { "001~001", true, 1 },
        { "000~002", false, 0 },
        { "002~000", false, 0 },
        { "005~003", false, 0 },
        { "-01~003", false, 0 },
        { "1.5~003", false, 0 },
        { "001~999", true, 999 },
        // Fields written with an exponent: pages beyond the page walk's last, 9999, are no
        // pages, and 9E9 once reached the send as a page number no int holds.
        { "9E3~9E3", true, 1 },
        { "1E4~1E4", false, 0 },
        { "9E9~9E9", false, 0 },
        { "001~1E4", false, 0 },
    };
    for (const Case &c : cases) {
        const auto e
            = timing::parseEntry(QString("Y_8_09:00/256_016_1/SEND    /%1/01,").arg(c.pages));
        EXPECT_EQ(timing::hasPageRange(e), c.range) << c.pages;
        if (c.range) {
            EXPECT_EQ(timing::pageCount(e), c.count) << c.pages;
        }
    }
}

TEST(ScheduledEntry, RefusedBeforeTheFirstByte)
{
    const timing::EntryLink mark;
    timing::EntryLink badBaud;
    badBaud.comset = "96x0,N";
    badBaud.check = "N";
    timing::EntryLink badDataBaud;
    badDataBaud.drux = "abc";
    struct Case {
        const char *line;
        timing::EntryLink link;
        std::optional<QString> refusal;
    };
    // Each refused row has one fault, so the text shows which check caught it. 255 pages still
    // pass; 003~300 is 298 pages and does not.
    const Case cases[] = {
        { "Y_8_09:00/256_016_1/SEND    /001~255/01,02,", mark, std::nullopt },
        { "Y_8_09:00/256_016_1/SEND    /001~256/01,", mark, texts::refusePageCount },
        { "Y_8_09:00/256_016_1/SEND    /003~300/01,", mark, texts::refusePageCount },
        // Every address is checked before the first one is sent.
        { "Y_8_09:00/256_016_1/SEND    /001~002/01,02,-1,", mark, texts::refuseAddress },
        { "Y_8_09:00/002_016_1/SEND    /001~002/01,", mark, texts::refuseSignLength },
        { "Y_8_09:00/256_016_1/SEND    /001~002/01,", badBaud, texts::refuseSettings },
        { "Y_8_09:00/256_016_1/SEND    /001~002/01,", badDataBaud, texts::refuseSettings },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::entryRefusal(timing::parseEntry(c.line), c.link), c.refusal) << c.line;
}

// The same drux value is refused above under the default check; with "N" it is not looked at.
TEST(ScheduledEntry, NoParityLinkDoesNotNeedTheDataSettings)
{
    timing::EntryLink none;
    none.comset = "9600,N";
    none.check = "N";
    none.drux = "abc";
    EXPECT_EQ(
        timing::entryRefusal(timing::parseEntry("Y_8_09:00/256_016_1/SEND    /001~002/01,"), none),
        std::nullopt);
}

// put makes empty files, so entryFiles is tested on names alone. QTemporaryDir removes the folder
// with the fixture.
class EntryFolder : public ::testing::Test
{
protected:
    void put(const QString &name)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString folder() const { return m_dir.path() + "/"; }
    QTemporaryDir m_dir;
};

// Names match in any letter case and the result keeps the spelling on disk. ONLY has no .SET of
// its own, so it gets the one of SEND.
TEST_F(EntryFolder, TextAndPageSettingsFiles)
{
    put("send.rtf");
    put("Send.set");
    put("NEWS.RTF");
    put("NEWS.SET");
    put("ONLY.RTF");
    const auto send = timing::entryFiles(folder(), "SEND");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->text, folder() + "send.rtf");
    EXPECT_EQ(send->pageSettings, folder() + "Send.set");
    const auto news = timing::entryFiles(folder(), "NEWS");
    ASSERT_TRUE(news);
    EXPECT_EQ(news->pageSettings, folder() + "NEWS.SET");
    const auto only = timing::entryFiles(folder(), "ONLY");
    ASSERT_TRUE(only);
    EXPECT_EQ(only->pageSettings, folder() + "Send.set");
}

// Without any .SET file the result still names SEND.SET, which need not exist yet.
TEST_F(EntryFolder, NewPageSettingsFileIsSendSet)
{
    put("ONLY.RTF");
    EXPECT_EQ(timing::entryFiles(folder(), "ONLY")->pageSettings, folder() + "SEND.SET");
}

// sub/X.RTF exists, so its refusal comes from the "/" in the stem, not from a missing file.
TEST_F(EntryFolder, MissingTextOrNoPlainName)
{
    put("SEND.RTF");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
    put("sub/X.RTF");
    EXPECT_EQ(timing::entryFiles(folder(), "GONE"), std::nullopt);
    EXPECT_EQ(timing::entryFiles(folder(), ""), std::nullopt);
    EXPECT_EQ(timing::entryFiles(folder(), "sub/X"), std::nullopt);
    EXPECT_EQ(timing::entryFiles(folder(), "..\\SEND"), std::nullopt);
}

TEST(ScheduledEntry, PageStatus)
{
    EXPECT_EQ(timing::pageStatus("01", 3), QStringLiteral("01#,發送幕號: 3"));
    EXPECT_EQ(timing::pageStatus("00", 125), QStringLiteral("00#,發送幕號: 125"));
}

// Text that is no number gives 0, the same value as address "00".
TEST(ScheduledEntry, AddressValue)
{
    EXPECT_EQ(timing::addressValue("00"), 0);
    EXPECT_EQ(timing::addressValue("12"), 12);
    EXPECT_EQ(timing::addressValue("ab"), 0);
}

} // namespace
