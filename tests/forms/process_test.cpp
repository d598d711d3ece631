/*
 * Tests how outside programs are found and started: a command line is split into words, the first
 * word is looked up as a program, and the rest become its arguments. For the usual desktop tools a
 * list of substitute programs is tried when the named one is absent. The tests put small shell
 * scripts into temporary folders and point PATH at them, and the fixtures restore PATH afterwards
 * because it belongs to the whole process. A started script runs on its own, so the tests wait for
 * the file it writes and read the arguments and other details from it.
 */
#include "forms/process.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

// Makes a file that counts as a program: the lookup needs the execute permission, not just the
// name. The default body does nothing, which is enough where the program is only looked up. A
// failing ASSERT leaves this helper only; the calling test goes on.
void writeProgram(const QString &path, const QByteArray &body = "#!/bin/sh\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(CommandWords, SplitAtBlanksWithQuotes)
{
    // Blanks and tabs separate words, and runs of them, also at the ends, give no empty words.
    // Quotes keep blanks inside a word, and a quoted nothing still counts: `a "" b` gives three
    // words, the second one empty.
    const struct {
        const char *line;
        QStringList words;
    } cases[] = {
        { "DRUX.exe ", { QStringLiteral("DRUX.exe") } },
        { "MSPAINT.EXE CLR.BMP", { QStringLiteral("MSPAINT.EXE"), QStringLiteral("CLR.BMP") } },
        { "  a   b\tc ", { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } },
        { "\"/my sign/RELMOS.EXE\" x",
            { QStringLiteral("/my sign/RELMOS.EXE"), QStringLiteral("x") } },
        { "a \"\" b", { QStringLiteral("a"), QString(), QStringLiteral("b") } },
        { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(forms::commandWords(QString::fromUtf8(c.line)), c.words) << c.line;
}

struct ProgramLookup : ::testing::Test {
    QTemporaryDir sign;
    QTemporaryDir elsewhere;
    // Read when the fixture is built, before SetUp changes PATH, so TearDown can put the old value
    // back.
    QByteArray oldPath = qgetenv("PATH");
    void SetUp() override
    {
        writeProgram(sign.filePath(QStringLiteral("drux")));
        writeProgram(sign.filePath(QStringLiteral("RELMOS")));
        // Opening the file creates it without the execute permission, so "notes" exists but must
        // not be found as a program.
        QFile plain(sign.filePath(QStringLiteral("notes")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        // A name none of our programs has, so the copy beside the test program cannot answer first.
        writeProgram(elsewhere.filePath(QStringLiteral("pathonly")));
        // Put in front of the old PATH, not in its place, because the script in the start test
        // needs `mv` from the system.
        qputenv("PATH", QFile::encodeName(elsewhere.path()) + ":" + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
};

TEST_F(ProgramLookup, NamesMatchWithoutExeAndLetterCase)
{
    const QString drux = sign.filePath(QStringLiteral("drux"));
    const QString relmos = sign.filePath(QStringLiteral("RELMOS"));
    // An empty `found` means no program. Names match in either letter case and with or without
    // ".exe", and a backslash works as a folder separator. In the last row the name carries a
    // folder, so only that folder counts: "drux" lies in the sign folder and is still not found.
    const struct {
        QString name;
        QString found;
    } cases[] = {
        { QStringLiteral("DRUX.exe"), drux },
        { QStringLiteral("drux"), drux },
        { QStringLiteral("Drux.EXE"), drux },
        { QStringLiteral("relmos.exe"), relmos },
        { sign.path() + QStringLiteral("/RELMOS.EXE"), relmos },
        { sign.path() + QStringLiteral("\\relmos.exe"), relmos },
        { QStringLiteral("PATHONLY.EXE"), elsewhere.filePath(QStringLiteral("pathonly")) },
        { QStringLiteral("notes"), QString() },
        { QStringLiteral("nosuch.exe"), QString() },
        { elsewhere.path() + QStringLiteral("/drux"), QString() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(forms::findProgram(c.name, sign.path()), c.found) << c.name.toStdString();
}

TEST_F(ProgramLookup, StartsDetachedInTheWorkingFolderWithPlainArguments)
{
    const QString out = sign.filePath(QStringLiteral("out.txt"));
    // Prints the working folder and each argument in brackets. The output goes to a temporary name
    // and is renamed at the end, so the poll below cannot read a half-written out.txt.
    writeProgram(sign.filePath(QStringLiteral("echoer")),
        "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.tmp\n"
        "mv out.tmp out.txt\n");
    // A shell would run `$(id)` and end the command at `;`. Getting both back unchanged as
    // arguments shows that no shell reads the line.
    const forms::StartResult started
        = forms::startProcess(QStringLiteral("ECHOER.EXE CLR.BMP $(id) ;x"), sign.path());
    ASSERT_TRUE(started.ok) << started.reason.toStdString();
    EXPECT_EQ(started.program, sign.filePath(QStringLiteral("echoer")));

    // The started program is no child of ours; poll for what it wrote.
    QElapsedTimer clock;
    clock.start();
    // Stops after 20 seconds so that a program which never writes fails the test at the open
    // below, not by hanging.
    while (!QFile::exists(out) && clock.elapsed() < 20000)
        QThread::msleep(10);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The canonical path is used because `pwd` may print the folder with symbolic links resolved.
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()),
        QDir(sign.path()).canonicalPath() + QStringLiteral("\n[CLR.BMP]\n[$(id)]\n[;x]\n"));
}

TEST_F(ProgramLookup, AMissingProgramFailsWithAReason)
{
    // Three ways to fail: a name found nowhere, a line with no words at all, and a file without
    // the execute permission.
    const struct {
        const char *line;
    } cases[] = { { "NOSUCHTOOL.exe " }, { "   " }, { "notes" } };
    for (const auto &c : cases) {
        const forms::StartResult r = forms::startProcess(QString::fromUtf8(c.line), sign.path());
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_FALSE(r.reason.isEmpty()) << c.line;
    }
}

// The outside tools with stand-ins on a PATH of their own, so the machine's own editors and
// calculators neither answer nor start.
struct OutsideTools : ::testing::Test {
    QTemporaryDir sign;
    QTemporaryDir bin;
    QByteArray oldPath = qgetenv("PATH");
    // Replaces PATH completely, unlike ProgramLookup, so only the scripts made by standIn() can be
    // found there.
    void SetUp() override { qputenv("PATH", QFile::encodeName(bin.path())); }
    void TearDown() override { qputenv("PATH", oldPath); }
    // Creates a script that writes its own name and its arguments to started.txt in the folder it
    // runs in, so a test can tell which program was started and where. It calls /bin/mv by full
    // path because PATH holds only the `bin` folder.
    QString standIn(const char *name)
    {
        const QString path = bin.filePath(QString::fromLatin1(name));
        writeProgram(path,
            QByteArray("#!/bin/sh\n{ echo ") + name
                + "; for a in \"$@\"; do echo \"[$a]\"; done; } > started.tmp\n"
                  "/bin/mv started.tmp started.txt\n");
        return path;
    }
};

TEST_F(OutsideTools, TheNamedProgramFirstThenTheDesktopsProgramsInOrder)
{
    using forms::OutsideTool;
    // The file is in lower case while the command lines say CLR.BMP; the expected argument is the
    // name as it is on disk.
    QFile clr(sign.filePath(QStringLiteral("clr.bmp")));
    ASSERT_TRUE(clr.open(QIODevice::WriteOnly));
    clr.close();
    // Several candidates exist for each kind of tool, so the results show the order of preference:
    // pinta before gimp, libreoffice before abiword. The writer also gets an argument of its own,
    // "--writer".
    const QString pinta = standIn("pinta");
    standIn("gimp");
    const QString libreoffice = standIn("libreoffice");
    standIn("abiword");
    const QString mousepad = standIn("mousepad");
    standIn("xed");
    const QString qalculate = standIn("qalculate-gtk");
    // Stands in the sign folder under the name that the command line asks for, so it wins over the
    // text editors on PATH.
    writeProgram(sign.filePath(QStringLiteral("Notepad")));

    const struct {
        OutsideTool tool;
        const char *line;
        QString program;
        QStringList arguments;
    } cases[] = {
        { OutsideTool::PictureEditor, "MSPAINT.EXE CLR.BMP", pinta, { QStringLiteral("clr.bmp") } },
        { OutsideTool::PictureEditor, "pbrush.exe CLR.BMP", pinta, { QStringLiteral("clr.bmp") } },
        { OutsideTool::RichTextEditor, "WRITE.exe ", libreoffice, { QStringLiteral("--writer") } },
        { OutsideTool::TextEditor, "notepad.exe ", sign.filePath(QStringLiteral("Notepad")), {} },
        { OutsideTool::Calculator, "CALC.exe ", qalculate, {} },
        { OutsideTool::CapacityCalculator, "NOSUCHDRUX.exe ", QString(), {} },
    };
    for (const auto &c : cases) {
        const forms::ToolCommand found
            = forms::findOutsideTool(c.tool, QString::fromLatin1(c.line), sign.path());
        EXPECT_EQ(found.program, c.program) << c.line;
        // Without a program the arguments have no meaning, so they are not compared.
        if (!c.program.isEmpty()) {
            EXPECT_EQ(found.arguments, c.arguments) << c.line;
        }
    }

    // With the named program gone, the substitutes are used: mousepad comes before xed. Adding
    // gedit and kolourpaint afterwards moves the choice to them, so both rank ahead of the earlier
    // finds.
    QFile::remove(sign.filePath(QStringLiteral("Notepad")));
    EXPECT_EQ(
        forms::findOutsideTool(OutsideTool::TextEditor, QStringLiteral("notepad.exe "), sign.path())
            .program,
        mousepad);
    standIn("gedit");
    EXPECT_EQ(
        forms::findOutsideTool(OutsideTool::TextEditor, QStringLiteral("notepad.exe "), sign.path())
            .program,
        bin.filePath(QStringLiteral("gedit")));
    standIn("kolourpaint");
    EXPECT_EQ(forms::findOutsideTool(
                  OutsideTool::PictureEditor, QStringLiteral("MSPAINT.EXE CLR.BMP"), sign.path())
                  .program,
        bin.filePath(QStringLiteral("kolourpaint")));
}

TEST_F(OutsideTools, StartsTheStandInInTheSignFolderWithoutAShell)
{
    standIn("gimp");
    const forms::StartResult r = forms::startOutsideTool(
        forms::OutsideTool::PictureEditor, QStringLiteral("MSPAINT.EXE CLR.BMP"), sign.path());
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    const QString out = sign.filePath(QStringLiteral("started.txt"));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(out) && clock.elapsed() < 20000)
        QThread::msleep(10);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // No clr.bmp exists in the folder this time, so the argument arrives as it was written.
    EXPECT_EQ(f.readAll(), QByteArray("gimp\n[CLR.BMP]\n"));
}

TEST_F(OutsideTools, AToolThatIsNowhereFailsWithTheStatusNote)
{
    // PATH leads to an empty folder here, so neither the named program nor a substitute exists.
    // The note names only the first word of the line: "MSPAINT.EXE CLR.BMP" gives MSPAINT.EXE.
    const struct {
        forms::OutsideTool tool;
        const char *line;
        const char *note;
    } cases[] = {
        { forms::OutsideTool::RichTextEditor, "WRITE.exe ", "不能啟動:WRITE.exe" },
        { forms::OutsideTool::TextEditor, "notepad.exe ", "不能啟動:notepad.exe" },
        { forms::OutsideTool::Calculator, "CALC.exe ", "不能啟動:CALC.exe" },
        { forms::OutsideTool::PictureEditor, "MSPAINT.EXE CLR.BMP", "不能啟動:MSPAINT.EXE" },
        { forms::OutsideTool::CapacityCalculator, "NODRUX.exe ", "不能啟動:NODRUX.exe" },
    };
    for (const auto &c : cases) {
        const QString line = QString::fromLatin1(c.line);
        const forms::StartResult r = forms::startOutsideTool(c.tool, line, sign.path());
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_FALSE(r.reason.isEmpty()) << c.line;
        EXPECT_EQ(forms::startFailureText(line), QString::fromUtf8(c.note));
    }
}

} // namespace
