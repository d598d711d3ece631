/*
 * Checks which outside program each tool command starts, and with what arguments, without needing
 * any of them installed. PATH is narrowed to an empty temporary folder, a test puts shell scripts
 * there under the programs' names, and started() reads back the arguments a script wrote down. A
 * program that a test has not put in place therefore cannot be found, which is how the failure
 * test gets its failures.
 */
#include "tests/tools_window/tools_fixture.h"

#include <QTemporaryDir>

namespace
{

// Stand-ins for the desktop's programs: each writes its arguments into a file of the working
// folder named after itself.
class OutsideTools : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        ASSERT_TRUE(m_bin.isValid());
        m_path = qgetenv("PATH");
        // Replaces PATH instead of extending it, so a real pinta or abiword on the machine is not
        // found. The scripts still run, as they name /bin/sh in full. The environment belongs to
        // the whole process, hence the restore in TearDown().
        qputenv("PATH", m_bin.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        ToolsTest::TearDown();
    }
    static void writeStandIn(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"started-${0##*/}\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    void onPath(const char *name) { writeStandIn(m_bin.filePath(QString::fromUtf8(name))); }
    QByteArray started(const char *name)
    {
        const QString file = path(QStringLiteral("started-") + QString::fromUtf8(name));
        // The program runs on its own after the click, and the shell creates the file before
        // printf fills it, so the wait is for content and not for existence.
        QTest::qWaitFor([&] { return QFile(file).size() > 0; }, 20000);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not started>");
    }

    QTemporaryDir m_bin;
    QByteArray m_path;
};

TEST_F(OutsideTools, PictureEditorsOpenTheBlankPicture)
{
    Form1Probe &w = startSign();
    onPath("pinta");
    ASSERT_TRUE(w.HT2000.enabled());
    w.HT2000.click();
    EXPECT_EQ(started("pinta"), "CLR.BMP\n");
    // Added only now: the first click had pinta alone on PATH, while this one finds both and must
    // take kolourpaint.
    onPath("kolourpaint");
    w.mnuetu.click();
    EXPECT_EQ(started("kolourpaint"), "CLR.BMP\n");
}

TEST_F(OutsideTools, EditorsAndCalculatorsStartWithoutAFile)
{
    Form1Probe &w = startSign();
    onPath("abiword");
    onPath("mousepad");
    onPath("galculator");
    w.MNURTF.click();
    w.mnuetxt.click();
    w.JSQ.click();
    EXPECT_EQ(started("abiword"), "\n");
    EXPECT_EQ(started("mousepad"), "\n");
    EXPECT_EQ(started("galculator"), "\n");
    EXPECT_EQ(w.status().indexOf(QStringLiteral("不能啟動")), -1);
}

TEST_F(OutsideTools, CapacityCalculatorIsOurDruxInTheFolder)
{
    Form1Probe &w = startSign();
    // Goes into the sign folder and not onto PATH; only this script writes started-drux, so the
    // file shows which drux ran.
    writeStandIn(path(QStringLiteral("drux")));
    w.JSMS.click();
    EXPECT_EQ(started("drux"), "\n");
}

TEST_F(OutsideTools, AFailedStartIsNotedButNotForThePictureEditors)
{
    Form1Probe &w = startSign();
    // A marker text: if it is still there after both calls, neither picture editor's handler wrote
    // a note.
    w.setStatus(QStringLiteral("before"));
    w.mnuetu_Click();
    w.HT2000_Click();
    EXPECT_EQ(w.status(), QStringLiteral("before"));
    struct Case {
        void (Form1Probe::*handler)();
        const char *status;
    };
    for (const Case &c : { Case { &Form1Probe::MNURTF_Click, "不能啟動:WRITE.exe" },
             Case { &Form1Probe::mnuetxt_Click, "不能啟動:notepad.exe" },
             Case { &Form1Probe::JSQ_Click, "不能啟動:CALC.exe" } }) {
        (w.*c.handler)();
        EXPECT_EQ(w.status(), QString::fromUtf8(c.status));
    }
    // The real drux lies beside the test program, where the capacity calculator is found, so
    // its failure is not shown here; the note is the same code as the three above.
}

} // namespace
