/*
 * Checks the formats both PCs of a hand-over rely on: the stamp, the request and reply files built
 * around it, the sender's status file, the picture list and the typed share folder. Stamps are
 * tested as pure functions of a given time, the rest with real files in a temporary folder. The
 * recurring rule is that unfinished or unreadable content counts as no answer yet, while a
 * definite result needs the exact form.
 */
#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "core/lang/textfile.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using namespace exchange;

// Takes the month before the day, and the milliseconds last so that most cases can omit them.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(HandOverStamp, MonthDayYearThenTimeWithoutSeparator)
{
    const struct {
        QDateTime when;
        const char *stamp;
    } cases[] = {
        { at(2012, 3, 7, 14, 5, 9), "03-07-201214:05:09" },
        { at(1999, 12, 31, 23, 59, 59, 999), "12-31-199923:59:59" },
        { at(2024, 1, 1, 0, 0, 0), "01-01-202400:00:00" },
    };
    // Each case is formatted and parsed back. The size is 18: ten characters of date and eight of
    // time, with nothing between them. Milliseconds are lost on the way, so 23:59:59.999 comes
    // back as 23:59:59.000, hence the subtraction.
    for (const auto &c : cases) {
        EXPECT_EQ(handOverStamp(c.when), QLatin1String(c.stamp));
        EXPECT_EQ(handOverStamp(c.when).size(), 18);
        EXPECT_EQ(
            parseHandOverStamp(QLatin1String(c.stamp)), c.when.addMSecs(-c.when.time().msec()));
    }
}

TEST(HandOverStamp, OnlyTheStampFormReads)
{
    // Each text breaks one rule: a space between date and time, a month without its leading zero,
    // month 13, a line end left on, hour 25. Accepting such a text would make a damaged file look
    // like a hand-over.
    for (const char *text : { "", "03-07-2012 14:05:09", "3-07-201214:05:09", "13-07-201214:05:09",
             "03-07-201214:05:09\r", "PLEASE SEND LED...", "03-07-201225:00:00" })
        EXPECT_FALSE(parseHandOverStamp(QLatin1String(text))) << text;
}

// Two requests with the same stamp could not be told apart by the other PC. When the clock is not
// past the previous stamp, the result is therefore that stamp plus one second: at 14:05:09 after
// 14:05:10 it is 14:05:11. An empty or unreadable previous stamp is ignored.
TEST(HandOverStamp, NeverTheSecondOfTheOneBefore)
{
    const struct {
        QDateTime now;
        const char *previous;
        const char *stamp;
    } cases[] = {
        { at(2012, 3, 7, 14, 5, 9), "", "03-07-201214:05:09" },
        { at(2012, 3, 7, 14, 5, 9), "03-07-201214:05:08", "03-07-201214:05:09" },
        // The same second, also later within it.
        { at(2012, 3, 7, 14, 5, 9, 700), "03-07-201214:05:09", "03-07-201214:05:10" },
        // A third one in that second follows the second one.
        { at(2012, 3, 7, 14, 5, 9), "03-07-201214:05:10", "03-07-201214:05:11" },
        // Across midnight and the year.
        { at(2012, 12, 31, 23, 59, 59), "12-31-201223:59:59", "01-01-201300:00:00" },
        { at(2012, 3, 7, 14, 5, 9), "not a stamp", "03-07-201214:05:09" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextHandOverStamp(c.now, QLatin1String(c.previous)), QLatin1String(c.stamp))
            << c.previous;
}

class StampFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(StampFiles, RequestAndReplyBytes)
{
    ASSERT_TRUE(files::writeAnsiLines(path("req"), requestLines("03-07-201214:05:09")));
    EXPECT_EQ(bytes("req"), QByteArray("03-07-201214:05:09\r\n"));
    ASSERT_TRUE(files::writeAnsiLines(path("rep"), replyLines("03-07-201214:05:09")));
    EXPECT_EQ(bytes("rep"), QByteArray("03-07-201214:05:09\r\nSEND LED OK!\r\n\r\n"));

    const auto request = readStampFile(path("req"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->stamp, QLatin1String("03-07-201214:05:09"));
    // Request and reply share the same first line, so isReply() is what tells them apart.
    EXPECT_FALSE(request->isReply());
    const auto reply = readStampFile(path("rep"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->stamp, QLatin1String("03-07-201214:05:09"));
    EXPECT_TRUE(reply->isReply());
}

TEST_F(StampFiles, MissingEmptyAndUnreadable)
{
    // No value means that the file could not be read, as with a missing one or a folder. An empty
    // file was read, so it gives a value with an empty stamp.
    EXPECT_FALSE(readStampFile(path("none")));
    put(path("empty"), "");
    const auto empty = readStampFile(path("empty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->stamp, QString());
    EXPECT_FALSE(empty->isReply());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(readStampFile(path("folder")));
}

// The first line decides. "SEND LED" may be an answer cut short and stays NotYet, a request text
// after the success line changes nothing, and an error may carry further text. The comparison
// respects case.
TEST_F(StampFiles, SenderStatusSaysSentOnlyForItsAnswer)
{
    const struct {
        const char *content; // nullptr: no file
        SenderStatus status;
    } cases[] = {
        { nullptr, SenderStatus::NotYet },
        { "", SenderStatus::NotYet },
        { "PLEASE SEND LED...\r\n", SenderStatus::NotYet },
        { "SEND LED", SenderStatus::NotYet },
        { "SEND LED OK...\r\n", SenderStatus::Sent },
        { "SEND LED OK...", SenderStatus::Sent },
        { "SEND LED OK...\r\nPLEASE SEND LED...\r\n", SenderStatus::Sent },
        { "SEND LED ERROR...\r\n", SenderStatus::Failed },
        { "SEND LED ERROR: OPEN COM PORT\r\n", SenderStatus::Failed },
        { "send led ok...\r\n", SenderStatus::NotYet },
    };
    for (const auto &c : cases) {
        // Clears the previous case's file, so that the case without content really finds none.
        QFile::remove(path("RET.TXT"));
        if (c.content)
            put(path("RET.TXT"), c.content);
        EXPECT_EQ(readSenderStatus(path("RET.TXT")), c.status) << (c.content ? c.content : "none");
    }
    // A read that fails, here a folder in the file's place, is no answer yet.
    QFile::remove(path("RET.TXT"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("RET.TXT"));
    EXPECT_EQ(readSenderStatus(path("RET.TXT")), SenderStatus::NotYet);
}

TEST_F(StampFiles, PicturesArePlainFilesEndingInBmp)
{
    for (const char *name :
        { "B.BMP", "a.bmp", "C.Bmp", "notes.txt", "BMP", "x.bmp.tmp", ".P.BMP.1234abcd.tmp" })
        put(path(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("D.BMP"));
    put(path(".hidden.bmp"), "x");
    // On Linux a backslash is an ordinary character in a file name, so this creates one file in
    // the test folder itself.
    put(path("x\\..\\y.bmp"), "x");
    // The target does not exist; the link must be left out of the plain list and still appear in
    // the full one.
    ASSERT_TRUE(QFile::link(path("gone"), path("E.bmp")));
    // Sorted by character code, upper case before lower: C.Bmp comes before a.bmp. "BMP" has no
    // dot before the ending, and the temporary names end in .tmp, so neither list takes them.
    EXPECT_EQ(pictureNames(dir.path()), QStringList({ "B.BMP", "C.Bmp", "a.bmp", "x\\..\\y.bmp" }));
    // Of a share every entry of a picture's name, so that what cannot be taken is named.
    EXPECT_EQ(pictureNames(dir.path(), PictureEntries::All),
        QStringList(
            { ".hidden.bmp", "B.BMP", "C.Bmp", "D.BMP", "E.bmp", "a.bmp", "x\\..\\y.bmp" }));
}

TEST_F(StampFiles, ShareFolderPaths)
{
    const QString base = dir.path() + "/";
    ASSERT_TRUE(QDir(base).mkpath("share/sub"));
    // The temporary folder may itself be reached through a link, so the expected path is the
    // canonical one, with the trailing slash that callers need for joining names.
    const QString share = QDir(base + "share").canonicalPath() + "/";
    using P = ShareFolder::Problem;
    // Backslashes count as separators and relative names start at the program folder. Network
    // names and drive letters are reported as Windows shares before any folder is looked for. The
    // space in "share/ " belongs to the name, so that folder is not found. "share/.." leads back
    // to the program folder and is refused as such.
    const struct {
        QString typed;
        P problem;
        QString folder;
    } cases[] = {
        { share, P::None, share },
        { base + "share\\", P::None, share },
        { base + "share", P::None, share },
        { base + "share\\sub\\", P::None, share + "sub/" },
        { "share/", P::None, share },
        { "share\\", P::None, share },
        { "", P::Empty, "" },
        { "   ", P::Empty, "" },
        { "\\\\LEDPC\\LED\\", P::WindowsShare, "" },
        { "//LEDPC/LED/", P::WindowsShare, "" },
        { "Z:\\LED\\", P::WindowsShare, "" },
        { "z:", P::WindowsShare, "" },
        { base + "nosuch/", P::NotFound, "" },
        { base + "share/ ", P::NotFound, "" },
        { base, P::OwnFolder, "" },
        { ".\\", P::OwnFolder, "" },
        { base + "share/..", P::OwnFolder, "" },
    };
    for (const auto &c : cases) {
        const ShareFolder got = resolveShareFolder(c.typed, base);
        EXPECT_EQ(got.problem, c.problem) << c.typed.toStdString();
        // With any problem the folder stays empty, so there is no path to use by mistake.
        EXPECT_EQ(got.folder, c.folder) << c.typed.toStdString();
    }
    // An existing entry that is a plain file is no folder and counts as not found.
    put(base + "file", "x");
    EXPECT_EQ(resolveShareFolder(base + "file/", base).problem, P::NotFound);
}

} // namespace
