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
    QByteArray oldPath = qgetenv("PATH");
    void SetUp() override
    {
        writeProgram(sign.filePath(QStringLiteral("drux")));
        writeProgram(sign.filePath(QStringLiteral("RELMOS")));
        QFile plain(sign.filePath(QStringLiteral("notes")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        // A name none of our programs has, so the copy beside the test program cannot answer first.
        writeProgram(elsewhere.filePath(QStringLiteral("pathonly")));
        qputenv("PATH", QFile::encodeName(elsewhere.path()) + ":" + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
};

TEST_F(ProgramLookup, NamesMatchWithoutExeAndLetterCase)
{
    const QString drux = sign.filePath(QStringLiteral("drux"));
    const QString relmos = sign.filePath(QStringLiteral("RELMOS"));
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
    writeProgram(sign.filePath(QStringLiteral("echoer")),
        "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.tmp\n"
        "mv out.tmp out.txt\n");
    const forms::StartResult started
        = forms::startProcess(QStringLiteral("ECHOER.EXE CLR.BMP $(id) ;x"), sign.path());
    ASSERT_TRUE(started.ok) << started.reason.toStdString();
    EXPECT_EQ(started.program, sign.filePath(QStringLiteral("echoer")));

    // The started program is no child of ours; poll for what it wrote.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(out) && clock.elapsed() < 20000)
        QThread::msleep(10);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()),
        QDir(sign.path()).canonicalPath() + QStringLiteral("\n[CLR.BMP]\n[$(id)]\n[;x]\n"));
}

TEST_F(ProgramLookup, AMissingProgramFailsWithAReason)
{
    const struct {
        const char *line;
    } cases[] = { { "NOSUCHTOOL.exe " }, { "   " }, { "notes" } };
    for (const auto &c : cases) {
        const forms::StartResult r = forms::startProcess(QString::fromUtf8(c.line), sign.path());
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_FALSE(r.reason.isEmpty()) << c.line;
    }
}

} // namespace
