/*
 * Checks reading and writing of PLAYNAME.LED, the small file in the sign folder that names the
 * play file to use. Reading takes the first line, trims it and falls back to "CONFIG.RGY" when
 * nothing is left. Writing stores the name in Big5 under the fixture's code page, with one CR LF
 * or two depending on the form.
 */
#include "core/playfile/play_name.h"
#include "tests/playfile/sign_folder_fixture.h"
#include "tests/support/print_qstring.h"

#include <QFile>

namespace
{

class PlayNameTest : public SignFolderTest
{
};

TEST_F(PlayNameTest, FirstLineTrimmedWithTheDefaultForNothing)
{
    struct Case {
        QByteArray bytes;
        QString name;
    };
    const Case cases[] = {
        { "LED01.RGY\r\n\r\n", "LED01.RGY" },
        { "  LED01.RGY  \r\n", "LED01.RGY" },
        { "LED01.RGY", "LED01.RGY" },
        { "LED01.RGY\nOTHER.RGY\n", "LED01.RGY" },
        { big5("節目.RGY") + "\r\n", QString::fromUtf8("節目.RGY") },
        { "", "CONFIG.RGY" },
        { "\r\n", "CONFIG.RGY" },
        { "   \r\nLED01.RGY\r\n", "CONFIG.RGY" },
    };
    for (const Case &c : cases) {
        put(QStringLiteral("PLAYNAME.LED"), c.bytes);
        EXPECT_EQ(playfile::readPlayName(m_dir.path()), c.name) << c.bytes.toStdString();
    }
}

TEST_F(PlayNameTest, MissingPointerGivesTheDefault)
{
    EXPECT_EQ(playfile::readPlayName(m_dir.path()), QStringLiteral("CONFIG.RGY"));
}

TEST_F(PlayNameTest, PointerFoundInAnyLetterCase)
{
    put(QStringLiteral("playname.led"), "A.RGY\r\n");
    EXPECT_EQ(playfile::readPlayName(m_dir.path()), QStringLiteral("A.RGY"));
    ASSERT_TRUE(playfile::writePlayName(
        m_dir.path(), QStringLiteral("B.RGY"), playfile::PlayNameForm::NameLineOnly));
    // The write must go to the existing lower-case file. A second file in capitals would leave two
    // pointers with different names.
    EXPECT_EQ(contents(QStringLiteral("playname.led")), QByteArray("B.RGY\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("PLAYNAME.LED"))));
}

TEST_F(PlayNameTest, WrittenForms)
{
    // The blank in front is written as it stands and disappears on reading, so a name with outer
    // blanks does not come back unchanged.
    ASSERT_TRUE(playfile::writePlayName(
        m_dir.path(), QStringLiteral(" LED01.RGY"), playfile::PlayNameForm::WithEmptyLine));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray(" LED01.RGY\r\n\r\n"));
    EXPECT_EQ(playfile::readPlayName(m_dir.path()), QStringLiteral("LED01.RGY"));
    ASSERT_TRUE(playfile::writePlayName(
        m_dir.path(), QString::fromUtf8("節目.RGY"), playfile::PlayNameForm::NameLineOnly));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), big5("節目.RGY") + "\r\n");
}

TEST_F(PlayNameTest, FailedWriteIsReported)
{
    // A regular file is passed as the folder, so the pointer cannot be created inside it.
    put(QStringLiteral("file"), "x");
    QString error;
    EXPECT_FALSE(playfile::writePlayName(path(QStringLiteral("file")), QStringLiteral("A.RGY"),
        playfile::PlayNameForm::WithEmptyLine, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
