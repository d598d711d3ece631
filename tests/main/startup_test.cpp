#include "main/texts.h"
#include "tests/main/window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace
{

using Startup = WindowTest;

TEST_F(Startup, InAnEmptyFolderComesUpWithTheDefaultsAndCreatesSendSet)
{
    Form1Probe &w = start();
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(w.PPATH, folder());
    // The reader's report replaces the note about the missing play file.
    EXPECT_EQ(w.status(), QStringLiteral("波特率=,8,1"));
    EXPECT_EQ(w.windowTitle(),
        QStringLiteral("LUMTARA PLAY-> ") + folder() + QStringLiteral("CONFIG.RGY| COM1:"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("SEND.SET"))));
    EXPECT_EQ(w.pageState.curpage, 1);
    EXPECT_EQ(w.cy.text(), QStringLiteral("1"));
    EXPECT_EQ(w.TXTCHANGE, 0);
    // Board type 0, as an empty line 1 gives, with its display modes to choose from.
    EXPECT_EQ(w.Combo3.listIndex(), 0);
    EXPECT_GT(w.Combo1.listCount(), 0);
    EXPECT_TRUE(w.form2().isVisible());
    EXPECT_EQ(w.form2().CSYS.text(), QStringLiteral("100"));
    EXPECT_EQ(w.form2().HCYS.text(), QStringLiteral("400"));
    EXPECT_TRUE(w.form2().dnck.value());
    EXPECT_FALSE(w.form2().Frame4.widget()->isHidden());
    // No scratch file: the settings window is filled from memory.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp"))));
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

// The settings window's save in an empty folder writes the main block as the controls show it
// after start-up, so the next start finds page 1 and a text stem it can use.
TEST_F(Startup, ASaveFromAnEmptyFolderStartsAgainOnPageOne)
{
    Form1Probe &w = start();
    w.form2().Command32_Click();
    const QList<QByteArray> saved = lines(contents(QStringLiteral("CONFIG.RGY")));
    ASSERT_GE(saved.size(), 9);
    EXPECT_EQ(saved.at(4), QByteArray("1\r"));
    w.Form_Load();
    EXPECT_EQ(w.pageState.curpage, 1);
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_TRUE(w.BCWB_Click());
}

TEST_F(Startup, WithThePlayFileAppliesItAndLoadsItsText)
{
    copyData();
    Form1Probe &w = start();
    EXPECT_EQ(w.windowTitle(),
        QStringLiteral("LUMTARA PLAY-> ") + folder() + QStringLiteral("CONFIG.RGY| COM1:9600,M"));
    EXPECT_EQ(w.status(), QStringLiteral("波特率=9600,M,8,1"));
    EXPECT_EQ(w.session.sign.scrlen, 32);
    EXPECT_EQ(w.session.sign.scrwid, 32);
    EXPECT_EQ(w.Combo3.text(), QStringLiteral("彩色多行 /0"));
    EXPECT_EQ(w.Combo1.listCount(), 16);
    EXPECT_EQ(w.Combo1.listIndex(), 0);
    EXPECT_EQ(w.Combo2.listIndex(), 1);
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral("CLR.bmp"));
    EXPECT_TRUE(w.Picture1.canvas().hasPicture());
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:SEND"));
    EXPECT_EQ(
        w.Rich1.text(), QStringLiteral("歡迎光臨\r\nWELCOME\r\n\r\nLED顯示屏\r\n多謝惠顧\r\n"));
    EXPECT_EQ(w.TXTCHANGE, 0);
    EXPECT_TRUE(w.TXK1.checked());
    EXPECT_EQ(w.txk6.caption(), QStringLiteral("6~15_1"));
    // Showing the page writes it back unchanged.
    EXPECT_EQ(contents(QStringLiteral("SEND.SET")), dataFile(QStringLiteral("SEND.SET")));
}

TEST_F(Startup, AnEmptyFirstLineOfThePointerCountsAsTheDefaultPlayFile)
{
    copyData();
    put(QStringLiteral("PLAYNAME.LED"), "\r\nLED01.RGY\r\n");
    Form1Probe &w = start();
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(w.session.link.COMSET(), QStringLiteral("9600,M"));
}

TEST_F(Startup, ThePointerNamesThePlayFileWithoutItsBlanks)
{
    copyData();
    QByteArray other = contents(QStringLiteral("CONFIG.RGY"));
    other.replace("9600,M", "19200,E");
    put(QStringLiteral("LED01.RGY"), other);
    put(QStringLiteral("PLAYNAME.LED"), "  LED01.RGY  \r\n\r\n");
    Form1Probe &w = start();
    EXPECT_EQ(w.CONFIG, QStringLiteral("LED01.RGY"));
    EXPECT_EQ(w.windowTitle(),
        QStringLiteral("LUMTARA PLAY-> ") + folder() + QStringLiteral("LED01.RGY| COM1:19200,E"));
}

TEST_F(Startup, RunningAgainRefillsTheListsWithoutDoublingThem)
{
    copyData();
    Form1Probe &w = start();
    w.Form_Load();
    EXPECT_EQ(w.Combo3.listCount(), 11);
    EXPECT_EQ(w.Combo2.listCount(), 16);
    EXPECT_EQ(w.form2().Combo3.listCount(), 22);
    EXPECT_EQ(w.Combo3.listIndex(), 0);
    EXPECT_EQ(w.form2().Frame4.caption(), QStringLiteral("下載信息分段表(FD.PLY)(FD.PLY)"));
}

TEST_F(Startup, TheSettingsWindowCannotBeClosed)
{
    Form1Probe &w = start();
    w.form2().close();
    EXPECT_TRUE(w.form2().isVisible());
}

struct KeyCase {
    const char *name;
    int startPage;
    Qt::Key key;
    int page;
};

class PageKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The window sees the key first, whichever control has the focus, and only once.
TEST_P(PageKeys, MoveThePageOrOnlyBeep)
{
    const KeyCase &c = GetParam();
    Form1Probe &w = start();
    w.VScroll2.setValue(c.startPage);
    const int beeps = dialogs.beeps();
    QTest::keyClick(w.xqd.lineEdit(), c.key);
    EXPECT_EQ(w.VScroll2.value(), c.page);
    EXPECT_EQ(w.pageState.curpage, c.page);
    EXPECT_EQ(w.cy.text(), QString::number(c.page));
    EXPECT_EQ(dialogs.beeps() - beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(, PageKeys,
    ::testing::Values(KeyCase { "F7", 2, Qt::Key_F7, 3 },
        KeyCase { "F7AtTheEnd", 9999, Qt::Key_F7, 9999 }, KeyCase { "F8", 2, Qt::Key_F8, 1 },
        KeyCase { "F8AtTheStart", 1, Qt::Key_F8, 1 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Startup, EscSetsTheStopFlagAndEnterTheKeyFlag)
{
    Form1Probe &w = start();
    QTest::keyClick(w.Rich1.textEdit(), Qt::Key_Escape);
    EXPECT_EQ(w.stop_flag, 255);
    EXPECT_EQ(dialogs.beeps(), 1);
    QTest::keyClick(w.Rich1.textEdit(), Qt::Key_Return);
    EXPECT_EQ(w.key_flag, 1);
    // Enter still reaches the editor.
    EXPECT_EQ(w.TXTCHANGE, 1);
}

// Every key reaches the window once, also when the next key's first receiver is a parent of
// the last key's: the window must not take it for the last key passed up to that parent.
TEST_F(Startup, AKeyAtAParentOfTheLastKeysControlIsStillSeen)
{
    Form1Probe &w = start();
    const int page = w.VScroll2.value();
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_A);
    QWidget *parent = w.xqd.lineEdit()->parentWidget();
    ASSERT_NE(parent, nullptr);
    QTest::keyClick(parent, Qt::Key_F7);
    EXPECT_EQ(w.VScroll2.value(), page + 1);
}

TEST_F(Startup, ClosingAnUnchangedTextEndsWithoutAQuestion)
{
    copyData();
    Form1Probe &w = start();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(Startup, ClosingAChangedTextAsksAndSavesOnYes)
{
    copyData();
    Form1Probe &w = start();
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("A"));
    ASSERT_EQ(w.TXTCHANGE, 1);
    dialogs.answerYes();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialogs.prompts(), QStringList { texts::unloadAsk });
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(contents(QStringLiteral("SEND.RTF")).contains("A"));
}

TEST_F(Startup, ExitAlwaysAsksAndNoEndsWithoutSaving)
{
    copyData();
    Form1Probe &w = start();
    dialogs.answerNo();
    w.EXITXT_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList { texts::exitAsk });
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(contents(QStringLiteral("SEND.RTF")), dataFile(QStringLiteral("SEND.RTF")));
}

// A text save that fails keeps the program open, so the text is not lost with it.
TEST_F(Startup, ExitAfterAFailedTextSaveKeepsTheProgramOpen)
{
    copyData();
    Form1Probe &w = start();
    QFile::remove(path(QStringLiteral("SEND.RTF")));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("SEND.RTF")));
    dialogs.answerYes();
    w.EXITXT_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList { texts::exitAsk, texts::textSaveFailed }));
    EXPECT_FALSE(w.ended());
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("A"));
    dialogs.answerYes();
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.ended());
}

} // namespace
