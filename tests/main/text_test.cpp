#include "main/texts.h"
#include "tests/main/window_fixture.h"

#include <QTest>
#include <QTextEdit>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString kRtf = QStringLiteral("SEND.RTF");

class TextFiles : public WindowTest
{
protected:
    // For tests that take the demo files as they are. A test that changes or adds files calls
    // copyData() itself and then start(), since the window reads the folder while starting.
    Form1Probe &startWithDemo()
    {
        copyData();
        return start();
    }
    // n counts from 1. A line past the end comes back as an empty array instead of an assertion,
    // and a line keeps its carriage return, so comparisons need the trailing "\r".
    QByteArray playFileLine(int n) const
    {
        return lines(contents(QStringLiteral("CONFIG.RGY"))).value(n - 1);
    }
};

TEST_F(TextFiles, SaveWritesTheChineseTextBackByteForByte)
{
    Form1Probe &w = startWithDemo();
    EXPECT_TRUE(w.BCWB_Click());
    EXPECT_EQ(contents(kRtf), dataFile(kRtf));
    EXPECT_EQ(w.status(), QStringLiteral("TEXT SAVE TO") + folder() + kRtf);
    // The text save covers the play file as well, so unchanged settings have to come out as the
    // same bytes.
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
    EXPECT_EQ(dialogs.beeps(), 3);
}

TEST_F(TextFiles, SaveStoresAnEditAndClearsTheChangeFlag)
{
    Form1Probe &w = startWithDemo();
    // The page drawing leaves the editor's selection on the last character it examined.
    w.Rich1.textEdit()->moveCursor(QTextCursor::Start);
    // An insert replaces whatever is selected. With the cursor moved to the start nothing is
    // selected, so the character is added in front and no other one is lost.
    w.Rich1.textEdit()->insertPlainText(QStringLiteral("新"));
    ASSERT_EQ(w.TXTCHANGE, 1);
    EXPECT_TRUE(w.BCWB_Click());
    EXPECT_EQ(w.TXTCHANGE, 0);
    // Runs the start-up again, so the text checked next comes from the disk and not from what the
    // editor still held.
    w.Form_Load();
    EXPECT_TRUE(w.Rich1.text().startsWith(QStringLiteral("新歡迎光臨")));
}

struct ChangeCase {
    const char *name;
    // The table's lambdas capture nothing and cannot reach the fixture, so the window, the
    // scripted dialogs and the folder are handed to them.
    std::function<void(Form1Probe &, forms::ScriptedDialogs &, const QString &)> act;
    int change;
};

class ChangeFlag : public TextFiles, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangeFlag, FollowsTheCommand)
{
    copyData();
    put(QStringLiteral("LINES.TXT"), "a\r\nb");
    Form1Probe &w = start();
    // The flag has to be down before the command, or an expected 1 could be left over from
    // start-up.
    ASSERT_EQ(w.TXTCHANGE, 0);
    GetParam().act(w, dialogs, folder());
    EXPECT_EQ(w.TXTCHANGE, GetParam().change);
}

const ChangeCase kChanges[] = {
    { "Typing", [](Form1Probe &w, auto &, auto &) { QTest::keyClicks(w.Rich1.textEdit(), "x"); },
        1 },
    { "Clear", [](Form1Probe &w, auto &, auto &) { w.QCWB_Click(); }, 1 },
    { "Import",
        [](Form1Probe &w, forms::ScriptedDialogs &d, const QString &f) {
            // The folder string already ends in its separator, so the file name is simply
            // appended.
            d.answerOpenFile(f + QStringLiteral("LINES.TXT"));
            w.DRTXT_Click();
        },
        1 },
    { "Load",
        [](Form1Probe &w, forms::ScriptedDialogs &d, const QString &f) {
            // Typing raises the flag first. Without it the expected 0 would hold even if the load
            // did not touch the flag.
            QTest::keyClicks(w.Rich1.textEdit(), "x");
            d.answerOpenFile(f + kRtf);
            w.DRWB_Click();
        },
        0 },
    { "CancelledLoad",
        [](Form1Probe &w, forms::ScriptedDialogs &d, const QString &) {
            d.cancelOpenFile();
            w.DRWB_Click();
        },
        0 },
};

INSTANTIATE_TEST_SUITE_P(, ChangeFlag, ::testing::ValuesIn(kChanges),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextFiles, ClearLeavesAnEmptyEditorThatSavesUnderTheStem)
{
    Form1Probe &w = startWithDemo();
    w.QCWB_Click();
    EXPECT_EQ(w.Rich1.text(), QString());
    EXPECT_TRUE(w.BCWB_Click());
    // The empty text has to survive the round trip: it is saved under the stem SEND and read back
    // by the start-up.
    w.Form_Load();
    EXPECT_EQ(w.Rich1.text(), QString());
}

TEST_F(TextFiles, ImportTakesTheLinesAsPlainTextEachEndingInCrLf)
{
    copyData();
    put(QStringLiteral("LINES.TXT"), big5("第一行\r\nlast"));
    Form1Probe &w = start();
    dialogs.answerOpenFile(path(QStringLiteral("LINES.TXT")));
    w.DRTXT_Click();
    // The file ends in "last" with no line end, yet the editor's text ends in "last\r\n": the
    // import closes the final line itself.
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("第一行\r\nlast\r\n"));
    // An import brings in words only. The current stem stays SEND and does not become LINES.
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_EQ(dialogs.asked().at(0).title, QStringLiteral("打開文本文件"));
    EXPECT_EQ(dialogs.asked().at(0).preset, QStringLiteral(" "));
}

TEST_F(TextFiles, CancelledImportBeepsOnce)
{
    Form1Probe &w = startWithDemo();
    const QString before = w.Rich1.text();
    dialogs.cancelOpenFile();
    w.DRTXT_Click();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(w.Rich1.text(), before);
}

TEST_F(TextFiles, LoadMakesTheChosenTextCurrentAndSavesThePlayFile)
{
    copyData();
    QByteArray other = dataFile(kRtf);
    // Marks the copy, so that the text in the editor shows which of the two files was loaded.
    other.replace("WELCOME", "GOODBYE");
    put(QStringLiteral("OTHER.RTF"), other);
    Form1Probe &w = start();
    dialogs.answerOpenFile(path(QStringLiteral("OTHER.RTF")));
    w.DRWB_Click();
    EXPECT_EQ(dialogs.asked().at(0).preset, folder() + QStringLiteral("SEND.RTF "));
    EXPECT_EQ(w.session.textname, QStringLiteral("OTHER"));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:OTHER"));
    EXPECT_TRUE(w.Rich1.text().contains(QStringLiteral("GOODBYE")));
    EXPECT_EQ(w.status(), QStringLiteral("播放文件:") + path(QStringLiteral("OTHER.RTF")));
    EXPECT_EQ(playFileLine(9), QByteArray("FILE:OTHER\r"));
    // A text without page settings of its own keeps them in SEND.SET.
    EXPECT_EQ(w.desk.setFile.path(), path(QStringLiteral("SEND.SET")));
}

struct RefusedCase {
    const char *name;
    const char *where; // relative to the sign folder
};

class RefusedLoad : public TextFiles, public ::testing::WithParamInterface<RefusedCase>
{
};

// Only a text directly in the program folder becomes the current text: its name is the stem
// that the play file stores.
TEST_P(RefusedLoad, KeepsTheStemAndThePlayFile)
{
    copyData();
    // QFile::copy does not create folders, so the one for the "sub/X.RTF" case has to exist
    // beforehand.
    QDir(folder()).mkpath(QStringLiteral("sub"));
    QTemporaryDir outside;
    // "outside" is a marker and not a path: it selects a second temporary folder, while other
    // values are taken relative to the sign folder.
    const QString chosen = QString::fromUtf8(GetParam().where) == QLatin1String("outside")
        ? outside.filePath(kRtf)
        : path(QString::fromUtf8(GetParam().where));
    // The chosen file really exists and holds a readable text, so its place is the only reason
    // left for refusing it.
    QFile::copy(path(kRtf), chosen);
    Form1Probe &w = start();
    dialogs.answerOpenFile(chosen);
    w.DRWB_Click();
    EXPECT_EQ(dialogs.prompts().last(), texts::mustBeInFolder);
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
}

INSTANTIATE_TEST_SUITE_P(, RefusedLoad,
    ::testing::Values(
        RefusedCase { "Outside", "outside" }, RefusedCase { "Subfolder", "sub/X.RTF" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextFiles, SaveUnderANewNameCopiesThePageSettingsAndSwitchesToIt)
{
    Form1Probe &w = startWithDemo();
    dialogs.answerSaveFile(path(QStringLiteral("NEW")));
    w.LCWD_Click();
    const auto &asked = dialogs.asked().at(0);
    EXPECT_EQ(asked.title, QStringLiteral("SAVE .RTF/SAVE .SET"));
    EXPECT_EQ(asked.preset, folder() + QStringLiteral("SEND.RTF   "));
    EXPECT_EQ(contents(QStringLiteral("NEW.RTF")), dataFile(kRtf));
    EXPECT_EQ(contents(QStringLiteral("NEW.SET")), contents(QStringLiteral("SEND.SET")));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:NEW"));
    EXPECT_EQ(w.session.textname, QStringLiteral("NEW"));
    EXPECT_EQ(w.desk.setFile.path(), path(QStringLiteral("NEW.SET")));
    EXPECT_EQ(
        w.status(), QStringLiteral("T文字保存到") + folder() + QStringLiteral("NEW.RTF/SET "));
    EXPECT_EQ(w.TXTCHANGE, 0);
    // The play file keeps naming the old stem until it is saved next.
    EXPECT_EQ(playFileLine(9), QByteArray("FILE:SEND\r"));
    // Changing a page setting writes it straight to the current settings file. That shows which
    // file the window now works on: NEW.SET takes the 3 and SEND.SET keeps its bytes.
    w.xqd.setText(QStringLiteral("3"));
    // The value sits at offset 10, counted from 0, in two bytes filled up with a blank.
    EXPECT_EQ(contents(QStringLiteral("NEW.SET")).mid(10, 2), QByteArray("3 "));
    EXPECT_EQ(contents(QStringLiteral("SEND.SET")), dataFile(QStringLiteral("SEND.SET")));
}

TEST_F(TextFiles, ANameTypedWithoutExtensionGetsOneEvenInAFolderWithADot)
{
    copyData();
    // The last dot of ".../sign.v2/NEW" belongs to the folder. A search over the whole path would
    // take "v2/NEW" for an extension and add none, so only the file name may be examined.
    const QString dotted = path(QStringLiteral("sign.v2"));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sign.v2")));
    for (const QString &name : QDir(folder()).entryList(QDir::Files))
        QFile::copy(path(name), dotted + QLatin1Char('/') + name);
    // The window takes the current directory as its program folder, so this has to come before
    // start().
    QDir::setCurrent(dotted);
    Form1Probe &w = start();
    dialogs.answerSaveFile(dotted + QStringLiteral("/NEW"));
    w.LCWD_Click();
    EXPECT_TRUE(QFile::exists(dotted + QStringLiteral("/NEW.RTF")));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:NEW"));
}

TEST_F(TextFiles, SaveUnderTheTextsOwnNameOnlyRewritesIt)
{
    Form1Probe &w = startWithDemo();
    // Lower case on purpose: the name counts as the text's own SEND.RTF although the letters
    // differ in case, so no second text and no switch of stem results.
    dialogs.answerSaveFile(path(QStringLiteral("send.rtf")));
    w.LCWD_Click();
    EXPECT_EQ(w.status(), QStringLiteral("保存到其它文件名!"));
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_EQ(w.desk.setFile.path(), path(QStringLiteral("SEND.SET")));
}

TEST_F(TextFiles, SaveUnderANewNameFromAStemWithoutPageSettingsStartsFromSendSet)
{
    copyData();
    QFile::copy(path(kRtf), path(QStringLiteral("OWN.RTF")));
    QByteArray config = dataFile(QStringLiteral("CONFIG.RGY"));
    // The stem becomes OWN, for which there is an .RTF but no .SET. The window then works on
    // SEND.SET, and that is the file the copy has to start from.
    config.replace("FILE:SEND", "FILE:OWN");
    put(QStringLiteral("CONFIG.RGY"), config);
    Form1Probe &w = start();
    dialogs.answerSaveFile(path(QStringLiteral("COPY.RTF")));
    w.LCWD_Click();
    EXPECT_EQ(contents(QStringLiteral("COPY.SET")), contents(QStringLiteral("SEND.SET")));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:COPY"));
}

TEST_F(TextFiles, CancelledSaveUnderANewNameChangesNothing)
{
    Form1Probe &w = startWithDemo();
    dialogs.cancelSaveFile();
    w.LCWD_Click();
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    // The folder holds five files after a start with the demo data; a new .RTF or .SET would raise
    // the count.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 5);
}

// A play file the operator made read-only is not replaced, and the save does not claim success;
// its message tells the text that was saved from the play file that was not.
TEST_F(TextFiles, ASaveThatCannotWriteThePlayFileLeavesNoSuccessText)
{
    Form1Probe &w = startWithDemo();
    // Only this file loses its write permission. The folder stays writable, so the text can still
    // be saved while the play file cannot.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("CONFIG.RGY")),
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = contents(QStringLiteral("CONFIG.RGY"));
    w.PH.setText(QStringLiteral("7")); // a setting the save would write
    w.Rich1.textEdit()->moveCursor(QTextCursor::Start);
    w.Rich1.textEdit()->insertPlainText(QStringLiteral("新"));
    // Empties the line so that the check after the save sees only what the save put there.
    w.setStatus(QString());
    EXPECT_FALSE(w.BCWB_Click());
    EXPECT_FALSE(w.status().startsWith(QStringLiteral("TEXT SAVE TO"))) << w.status().toStdString();
    EXPECT_EQ(dialogs.prompts(),
        QStringList {
            texts::textSavedPlayNot(path(kRtf), folder() + QStringLiteral("CONFIG.RGY")) });
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), before);
    // Reading the folder again proves that the edit reached SEND.RTF even though the save as a
    // whole returned false.
    w.Form_Load();
    EXPECT_TRUE(w.Rich1.text().startsWith(QStringLiteral("新歡迎光臨")));
}

// A stem from the play file names a file of the program folder only.
TEST_F(TextFiles, AStemWithAFolderPartIsNeitherLoadedNorWritten)
{
    copyData();
    QDir(folder()).mkpath(QStringLiteral("sub"));
    QFile::copy(path(kRtf), path(QStringLiteral("sub/T.RTF")));
    QByteArray config = dataFile(QStringLiteral("CONFIG.RGY"));
    // The file receives FILE:sub\T with a single backslash. A matching sub/T.RTF exists, so a stem
    // turned into a path without a check would find a text to load and to overwrite.
    config.replace("FILE:SEND", "FILE:sub\\T");
    put(QStringLiteral("CONFIG.RGY"), config);
    Form1Probe &w = start();
    // This is what the editor holds when no text was loaded; a text that was loaded but empty
    // gives an empty string instead.
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(w.desk.setFile.path(), path(QStringLiteral("SEND.SET")));
    EXPECT_FALSE(w.BCWB_Click());
    EXPECT_EQ(dialogs.prompts(), QStringList { texts::textSaveFailed });
    EXPECT_EQ(contents(QStringLiteral("sub/T.RTF")), dataFile(kRtf));
}

// A text file the editor cannot read. It is named with its cause in the status line at every
// load, and the text save says that it keeps the file as it is, rather than blaming the play
// file.
struct RefusedTextCase {
    const char *name;
    // Puts what stands as SEND.RTF; false when the machine cannot make it.
    std::function<bool(const QString &)> make;
    const char *cause; // part of the reader's words on the file
};

// GoogleTest calls this to show the parameter in its messages; without it, it would print the raw
// bytes of the struct.
void PrintTo(const RefusedTextCase &c, std::ostream *os)
{
    *os << c.name;
}

// Growing the empty file by resize gives it the wanted length without writing the content, so even
// the largest case needs no buffer.
bool sized(qint64 bytes, const QString &at)
{
    QFile f(at);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(bytes);
}

class RefusedText : public TextFiles, public ::testing::WithParamInterface<RefusedTextCase>
{
};

TEST_P(RefusedText, IsNamedAtEveryLoadAndTheSaveKeepsItWhole)
{
    copyData();
    const QString file = path(kRtf);
    // The name must be free first, since mkfifo and mkdir both fail on one that exists.
    ASSERT_TRUE(QFile::remove(file));
    if (!GetParam().make(file))
        GTEST_SKIP() << "a file root can read cannot be made unreadable";
    struct stat before;
    // lstat looks at the directory entry without opening it, so it also works on a fifo and on a
    // file that cannot be read.
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &before), 0);
    Form1Probe &w = start();

    const QString status = w.status();
    ASSERT_TRUE(status.startsWith(texts::textNotLoaded)) << status.toStdString();
    // Cuts the reader's own words out of the status line. They are compared again in the save
    // messages and after the later loads, so the cause has to read the same everywhere.
    const QString refusal = status.mid(texts::textNotLoaded.size());
    EXPECT_TRUE(refusal.contains(file)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QLatin1String(GetParam().cause))) << refusal.toStdString();
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("\r\n\r\n"));

    EXPECT_FALSE(w.BCWB_Click());
    dialogs.answerSaveFile(path(QStringLiteral("LED02.RGY")));
    w.BCBFWJ.click();
    // The list also records the titles of file dialogs: first the text save's message, then the
    // title of the dialog for LED02.RGY, then the message of that save.
    EXPECT_EQ(dialogs.prompts(),
        (QStringList { texts::textFileNotWritten + refusal, texts::savePlayTitle,
            texts::textFileNotWritten + refusal }));
    struct stat after;
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &after), 0);
    // The same inode means the file was not swapped for a new one; the unchanged size and
    // modification time, down to nanoseconds, mean it was not rewritten in place either.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // Loaded again, by the load command and as the new play file's text.
    dialogs.clear();
    dialogs.answerOpenFile(file);
    w.DRWB_Click();
    EXPECT_EQ(w.status(), texts::textNotLoaded + refusal);
    // Entry 0 is the open dialog itself, counted from the clear() above, so the message about the
    // file is entry 1.
    EXPECT_EQ(dialogs.prompts().value(1), texts::cannotReadFile + file);
    dialogs.answerInput(QStringLiteral("LED03.RGY"));
    w.XJWJ.click();
    EXPECT_EQ(w.status(),
        texts::newPlayStatus + folder() + QStringLiteral("LED03.RGY  ") + texts::textNotLoaded
            + refusal);
}

// Both sizes give the same cause, so the reader's limit lies below 17 << 20 = 17825792 bytes.
INSTANTIATE_TEST_SUITE_P(, RefusedText,
    ::testing::Values(RefusedTextCase { "Of17MB",
                          [](const QString &at) { return sized(17 << 20, at); }, "is larger than" },
        RefusedTextCase { "Of195MB", [](const QString &at) { return sized(qint64(195) << 20, at); },
            "is larger than" },
        RefusedTextCase { "Fifo",
            [](const QString &at) {
                // Opening a fifo for reading normally blocks until a writer comes, and none does
                // here, so the file type has to be found out without such an open or the start
                // would hang.
                return ::mkfifo(QFile::encodeName(at).constData(), 0644) == 0;
            },
            "is no regular file" },
        RefusedTextCase {
            "Folder", [](const QString &at) { return QDir().mkdir(at); }, "is no regular file" },
        RefusedTextCase { "Unreadable",
            [](const QString &at) {
                // Root reads a file whatever its mode, so the case reports false there and is
                // skipped. The owner keeps the right to write, so it is the failed read that has
                // to stop the save.
                return ::geteuid() != 0 && sized(100, at)
                    && QFile::setPermissions(at, QFileDevice::WriteOwner);
            },
            "Permission denied" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
