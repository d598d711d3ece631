/*
 * Checks saving and loading of the timing table as a file in the system code page. timingFileBytes
 * and saveTimingTable turn the text into bytes, loadTimingTable reads it back with CR LF line
 * ends, and timingFileName completes a name. Some tests switch the code page, which is global, so
 * the fixture restores it after each one.
 */
#include "core/lang/codepage.h"
#include "core/timing/timing_file.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class TimingFile : public ::testing::Test
{
protected:
    void TearDown() override { cp::setSystemCodePage(m_saved); }

    QByteArray bytesOf(const QString &path)
    {
        // Opened without Text mode, so the line ends are compared as stored.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir m_dir;
    QString m_saved = cp::systemCodePage();
};

TEST_F(TimingFile, SavedBytes)
{
    cp::setSystemCodePage("CP950");
    struct Case {
        QString table;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "A\r\nB\r\n", "A\r\nB\r\n" },
        // A last line typed without Enter is stored whole.
        { "A\r\nB,02,", "A\r\nB,02,\r\n" },
        { "A", "A\r\n" },
        { "", "" },
        { QStringLiteral("中\r\n"), "\xA4\xA4\r\n" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::timingFileBytes(c.table), c.bytes) << c.table.toStdString();
}

TEST_F(TimingFile, SaveThenLoadGivesTheSameText)
{
    for (const char *codePage : { "CP950", "GBK" }) {
        cp::setSystemCodePage(codePage);
        // Both rounds use one path, so the second save must also replace the first file.
        const QString path = m_dir.filePath("TIME.TIM");
        const QString text = QStringLiteral(
            "Y_8_08:30/256_016_1/SEND    /001~002/01,02,03,\r\n說明\r\n\r\nN_1_09:00/256_016_1/"
            "SEND    /003~003/00,\r\n");
        ASSERT_TRUE(timing::saveTimingTable(path, text));
        EXPECT_EQ(bytesOf(path), cp::encode(text)) << codePage;
        EXPECT_EQ(timing::loadTimingTable(path), text) << codePage;
    }
}

// splitTable ends a line at CR LF alone, so a bare LF left in the text would merge two lines into
// one.
TEST_F(TimingFile, LoadEndsEveryLineWithCrLf)
{
    const QString path = m_dir.filePath("A.TIM");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("one\ntwo");
    f.close();
    EXPECT_EQ(timing::loadTimingTable(path), QString("one\r\ntwo\r\n"));
}

TEST_F(TimingFile, FailuresLeaveThingsAsTheyWere)
{
    EXPECT_EQ(timing::loadTimingTable(m_dir.filePath("missing.tim")), std::nullopt);
    QString error;
    // The folder does not exist and is not created; the failure comes back as false with a
    // message.
    EXPECT_FALSE(timing::saveTimingTable(m_dir.filePath("no/such/folder.TIM"), "A\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Only a dot in the last part of the path counts as an extension, and an empty name stays empty.
TEST_F(TimingFile, SaveNameGetsTheExtension)
{
    EXPECT_EQ(timing::timingFileName("/p/WEEK"), "/p/WEEK.TIM");
    EXPECT_EQ(timing::timingFileName("/p/WEEK.txt"), "/p/WEEK.txt");
    EXPECT_EQ(timing::timingFileName("/p.d/WEEK"), "/p.d/WEEK.TIM");
    EXPECT_EQ(timing::timingFileName(""), "");
}

} // namespace
