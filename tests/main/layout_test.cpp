/*
 * Drives the main window as a user would, with keys, clicks and scripted dialog answers, then
 * compares the preview, the page starts, the record file and the status line. Display tests put a
 * text into the demo data before starting the window, and use the view command's drawing as the
 * reference for what the page keys drew. Keys meant to arrive during a refresh are posted before
 * F2, since the walk delivers them while F2's call is still running. The editing tests build on
 * the same fixture with numbered 30-byte records, so a record's content tells which page it came
 * from.
 */
#include "core/canvas/canvas.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/support/caption_fit.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace
{

const QString kSet = QStringLiteral("SEND.SET");
const QString kXh = QStringLiteral("SEND.xh");

int litDots(const Canvas &canvas)
{
    // QImage::pixel() returns an opaque black dot as 0xFF000000, so the alpha byte is masked off
    // before the test against 0.
    const QImage &img = canvas.image();
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            lit += (img.pixel(x, y) & 0xFFFFFF) != 0;
    return lit;
}

// A key the user presses while a walk lets events run: it waits in the queue until then.
void pressLater(QWidget *target, Qt::Key key, const QString &text = QString())
{
    // The event must be on the heap: postEvent takes ownership and the queue deletes it after
    // delivery.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

class PageDisplay : public WindowTest
{
protected:
    // The demo sign folder with `text` in red as the stem's text; black would light no dot.
    Form1Probe &startWithText(QByteArray text)
    {
        // The order matters: the demo data comes first so that its SEND.RTF is replaced, and the
        // window starts last so that it loads the replacement.
        copyData();
        text.replace("\r\n", "\\par ");
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 "
                + text + "}");
        return start();
    }
    // The window starts in automatic layout and this click switches it off. A failing ASSERT
    // returns from this helper but does not stop the calling test.
    void manualLayout(Form1Probe &w)
    {
        w.ZDPB_Click();
        ASSERT_FALSE(w.automaticLayout());
    }
    // A deep copy, so that a kept picture can be compared after later drawing on the canvas.
    QImage shown(Form1Probe &w) { return w.Picture1.canvas().image().copy(); }
    // This redraws the preview, so a picture drawn by a key has to be taken with shown() before
    // calling it.
    QImage shownByViewCommand(Form1Probe &w)
    {
        w.CKDQM.click();
        return shown(w);
    }
};

// Ten short lines; the demo sign holds two of them a page.
const QByteArray kLongText = "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10";

// The "RGY" label recolours the preview as it stands: yellow dots take the colour of their band
// (red, yellow, green, one row each here) and the page is not drawn again.
TEST_F(PageDisplay, TheRgyLabelRecoloursThePreviewWithoutDrawingItAgain)
{
    Form1Probe &w = startWithText("AA");
    w.COLOR3.setText(QStringLiteral("01"));
    Canvas &canvas = w.Picture1.canvas();
    // Canvas colours hold red in the low byte: 0x0000FF is red, 0x00FF00 green, and yellow is
    // both. QImage pixels, as read in litDots, have red in the high byte instead.
    const int yellow = 0x00FFFF;
    // Both corners belong to the box: rows 0, 1 and 2 are yellow, one for each band checked below.
    ASSERT_TRUE(canvas.filledBox(0, 0, 3, 2, yellow));
    w.Label4_Click();
    EXPECT_EQ(canvas.point(0, 0), 0x0000FF);
    EXPECT_EQ(canvas.point(0, 1), yellow);
    EXPECT_EQ(canvas.point(0, 2), 0x00FF00);
    EXPECT_EQ(w.Label4.caption(), QStringLiteral("RGY"));
}

// The one-row cycles run over the sign as last set, also while a size box is being retyped.
TEST_F(PageDisplay, TheCycleFormCoversTheSignWhileTheLengthBoxIsEmpty)
{
    Form1Probe &w = startWithText("AA");
    // Emptied before the recolouring, so a width read from this box could not reach the last
    // column checked below.
    w.TextLEN.setText(QString());
    w.COLOR3.setText(QStringLiteral("X1"));
    Canvas &canvas = w.Picture1.canvas();
    const int yellow = 0x00FFFF;
    const int right = canvas.width() - 1;
    ASSERT_GT(right, 8);
    ASSERT_TRUE(canvas.filledBox(0, 0, right, 2, yellow));
    w.Label4_Click();
    EXPECT_NE(canvas.point(right, 0), yellow) << "the last column is recoloured too";
}

// Text positions count from 1 and a line end takes two. In AA, two line ends, BB, two line ends,
// CC, the A's are 1 and 2 and the line ends 3 to 6, so BB starts at 7; by the same count CC starts
// at 13.
TEST_F(PageDisplay, ManualLayoutStepsOnePageWithF7AndBackWithF8)
{
    Form1Probe &w = startWithText("AA\r\n\r\nBB\r\n\r\nCC");
    manualLayout(w);
    const QImage page1 = shownByViewCommand(w);
    // Without a lit dot here, the picture comparisons below could pass or fail on blank previews.
    ASSERT_GT(litDots(w.Picture1.canvas()), 0);

    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F7);
    EXPECT_EQ(w.desk.walk.startpos, 7);
    const QImage stepped = shown(w);
    EXPECT_NE(stepped, page1);
    EXPECT_EQ(stepped, shownByViewCommand(w)) << "F7 drew page 2 as the view command finds it";

    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F7);
    EXPECT_EQ(w.desk.walk.startpos, 13);
    // Manual layout has to find its way back to 7 from 13, and the picture must match the one
    // drawn on the way forward.
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F8);
    EXPECT_EQ(w.desk.walk.startpos, 7);
    EXPECT_EQ(shown(w), stepped);
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F8);
    EXPECT_EQ(w.desk.walk.startpos, 1);
    EXPECT_EQ(shown(w), page1);
}

// A jump in the page box loads the page's settings and picture but draws no text; the view
// command then finds the page from the start of the text.
TEST_F(PageDisplay, ManualLayoutPageBoxJumpDrawsNothing)
{
    Form1Probe &w = startWithText("AA\r\n\r\nBB\r\n\r\nCC");
    manualLayout(w);
    w.CKDQM.click();
    ASSERT_GT(litDots(w.Picture1.canvas()), 0);
    // The selection makes the typed 3 replace the 1; otherwise the box would hold a two-digit page
    // number.
    w.cy.lineEdit()->selectAll();
    QTest::keyClicks(w.cy.lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(w.VScroll2.value(), 3);
    // The page number is already 3 but the start position is still that of page 1. The two agree
    // again once the view command has walked the text to 13.
    EXPECT_EQ(w.desk.walk.startpos, 1);
    EXPECT_EQ(litDots(w.Picture1.canvas()), 0);
    w.CKDQM.click();
    EXPECT_EQ(w.desk.walk.startpos, 13);
    EXPECT_GT(litDots(w.Picture1.canvas()), 0);
}

TEST_F(PageDisplay, F2LaysOutEveryPageAndThePageBoxShowsTheirStarts)
{
    Form1Probe &w = startWithText(kLongText);
    ASSERT_TRUE(w.automaticLayout());
    // Cancelling this prompt does not call the refresh off: as its text says, it starts from page
    // 1, and the table is filled below.
    dialogs.cancelInput();
    QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F2);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt,
        QString::fromUtf8("點[OK],從第1幕開始刷新! \r\n\r\n點[取消]從第1幕開始!"));
    EXPECT_EQ(dialogs.asked()[0].title, texts::refreshAllTitle);
    EXPECT_EQ(w.pageState.f2_flag, 0);
    EXPECT_EQ(w.desk.starttab.pageStart(1), 1);
    const int page2 = w.desk.starttab.pageStart(2);
    ASSERT_GT(page2, 1);
    EXPECT_GT(w.desk.starttab.pageStart(3), page2);
    // The file on disk must match the table in memory byte for byte, not just in the pages looked
    // at here.
    EXPECT_EQ(contents(kXh), w.desk.starttab.fileBytes());

    w.cy.lineEdit()->selectAll();
    QTest::keyClicks(w.cy.lineEdit(), QStringLiteral("2"));
    // In automatic layout the page box takes the start from the table and draws at once, unlike
    // the manual jump, which leaves the start at 1 and the preview dark.
    EXPECT_EQ(w.desk.walk.startpos, page2);
    const QImage typed = shown(w);
    EXPECT_GT(litDots(w.Picture1.canvas()), 0);
    EXPECT_EQ(typed, shownByViewCommand(w));
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F7);
    EXPECT_EQ(w.desk.walk.startpos, w.desk.starttab.pageStart(3));
    EXPECT_NE(shown(w), typed);
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F8);
    EXPECT_EQ(shown(w), typed);
}

TEST_F(PageDisplay, EscDuringF2StopsTheWalkAndTheRestIsRefused)
{
    Form1Probe &w = startWithText(kLongText);
    const QString textBefore = w.Rich1.text();
    const QByteArray recordBefore = record(kSet, 1);
    dialogs.answerInput(QStringLiteral("1"));
    // Waiting in the queue: the page keys, the page box, the editor, then Esc.
    pressLater(w.xqd.lineEdit(), Qt::Key_F7);
    pressLater(w.cy.lineEdit(), Qt::Key_5, QStringLiteral("5"));
    pressLater(w.xqd.lineEdit(), Qt::Key_9, QStringLiteral("9"));
    pressLater(w.Rich1.textEdit(), Qt::Key_X, QStringLiteral("X"));
    // Posted events are delivered in order, so with Esc last the other keys arrive while the walk
    // is still busy. Had Esc come first, they could have acted on a window that was free again.
    pressLater(w.Rich1.textEdit(), Qt::Key_Escape);
    const int beeps = dialogs.beeps();
    QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F2);

    // The stop request is used up by the walk it ended; left set, it could stop a later one.
    EXPECT_EQ(w.stop_flag, 0);
    // A page's start is entered when the walk reaches that page, so 0 means page 2 was never
    // reached.
    EXPECT_EQ(w.desk.starttab.pageStart(2), 0) << "stopped before the first page was full";
    EXPECT_EQ(w.VScroll2.value(), 1);
    EXPECT_EQ(w.cy.text(), QStringLiteral("1"));
    EXPECT_EQ(w.Rich1.text(), textBefore);
    // The 9 typed into the position box would have changed this record if the edit had been let
    // through.
    EXPECT_EQ(record(kSet, 1), recordBefore);
    EXPECT_FALSE(w.walkBusy());
    // The refresh, the refused F7 and Esc.
    EXPECT_EQ(dialogs.beeps() - beeps, 3);

    // Afterwards the same keys act again.
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F7);
    EXPECT_EQ(w.VScroll2.value(), 2);
}

TEST_F(PageDisplay, F12AndF11DuringF2AreRefusedWithTwoBeepsAndAReason)
{
    Form1Probe &w = startWithText(kLongText);
    for (const Qt::Key key : { Qt::Key_F12, Qt::Key_F11 }) {
        SCOPED_TRACE(key == Qt::Key_F12 ? "F12" : "F11");
        dialogs.answerInput(QStringLiteral("1"));
        QString shownThen;
        pressLater(w.xqd.lineEdit(), key);
        // Reads the status while the walk still runs, after the posted key has been handled; once
        // F2 returns, the refresh may have put its own text there. It captures a local of this
        // loop pass, so it must run before the pass ends, which the walk's event handling brings
        // about.
        QTimer::singleShot(0, &w, [&] { shownThen = w.status(); });
        const int beeps = dialogs.beeps();
        QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F2);
        EXPECT_EQ(
            shownThen, key == Qt::Key_F12 ? texts::sendDuringRefresh : texts::clearDuringRefresh);
        // The refusal's two beeps and the refresh's.
        EXPECT_EQ(dialogs.beeps() - beeps, 2 + 1);
        EXPECT_GT(w.desk.starttab.pageStart(2), 1) << "the refresh went on";
    }
}

// A transfer under way has erased the sign's message: the program must not end under it.
TEST_F(PageDisplay, ExitAndCloseAreRefusedWhileASenderHoldsTheLine)
{
    Form1Probe &w = startWithText("AA");
    w.show();
    {
        // The hold lasts as long as this object, so the inner block is what frees the line before
        // the final close().
        const transfer::LinkGuard::Hold hold = w.linkGuard().take();
        const int beeps = dialogs.beeps();
        w.EXITXT_Click();
        EXPECT_FALSE(w.ended());
        EXPECT_EQ(w.status(), texts::exitDuringSend);
        // close() returns false when the window ignores the close event, so the refusal covers the
        // window frame's button as well as the exit command.
        EXPECT_FALSE(w.close());
        EXPECT_FALSE(w.ended());
        EXPECT_TRUE(w.isVisible());
        // Two beeps for the refused exit command and two for the refused close.
        EXPECT_EQ(dialogs.beeps() - beeps, 4);
    }
    // Once the line is free the program ends as before.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.ended());
}

TEST_F(PageDisplay, F2StartPageBeyondTheLastPageIsRefused)
{
    Form1Probe &w = startWithText(kLongText);
    // One more than 9999, the number of records that copying to all following pages fills.
    dialogs.answerInput(QStringLiteral("10000"));
    w.QWSX.click();
    EXPECT_EQ(w.status(), texts::refreshPageRefused);
    EXPECT_EQ(contents(kXh), QByteArray("<missing>"));
    // The refusal comes before the walk: not even page 1 has been given a start.
    EXPECT_EQ(w.desk.starttab.pageStart(1), 0);
}

// The view command only shows; F5 lays the page out again and writes the page-start file.
TEST_F(PageDisplay, F5WritesThePageStartFileAndTheViewCommandDoesNot)
{
    Form1Probe &w = startWithText(kLongText);
    // The view command has to come before F5, or a file written by F5 would hide one written by
    // it.
    w.CKDQM.click();
    EXPECT_EQ(contents(kXh), QByteArray("<missing>"));
    QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F5);
    EXPECT_GT(w.desk.starttab.pageStart(2), 1);
    EXPECT_EQ(contents(kXh), w.desk.starttab.fileBytes());
    EXPECT_EQ(w.desk.walk.startpos, 1);
}

TEST_F(PageDisplay, BackToFirstPage)
{
    Form1Probe &w = startWithText(kLongText);
    w.VScroll2.setValue(5);
    w.MNUPXS.click();
    // The scroll bar, the page box and the page state each hold the page number, and all three
    // must agree after the jump.
    EXPECT_EQ(w.VScroll2.value(), 1);
    EXPECT_EQ(w.cy.text(), QStringLiteral("1"));
    EXPECT_EQ(w.pageState.curpage, 1);
}

TEST_F(PageDisplay, PreviewShiftsLeftAndBack)
{
    Form1Probe &w = start();
    const QSize size = w.Picture1.widget()->size();
    emit w.Label12.clicked();
    // The shift moves the whole preview widget by 300 pixels within its parent. Its size stays the
    // same, so the picture is not scaled or laid out again.
    EXPECT_EQ(w.Picture1.widget()->x(), -300);
    EXPECT_EQ(w.Picture1.widget()->size(), size);
    emit w.Label14.clicked();
    EXPECT_EQ(w.Picture1.widget()->x(), 0);
}

// ---- the window's frames ----------------------------------------------------------------

class MainWindowFrames : public WindowTest,
                         public ::testing::WithParamInterface<captionfit::DesktopFont>
{
    // As a member it sets the font before the test body builds the window, and keeps it until the
    // fixture is destroyed.
    captionfit::ScopedAppFont m_font { GetParam() };
};

// The line and box tool over the page boxes and the bottom bar, each as the window lays it out
// under the desktop's font.
TEST_P(MainWindowFrames, NoControlOfAFrameLiesOverAnother)
{
    copyData();
    Form1Probe &w = start();
    w.HBG_Click();
    // Makes sure both frames are there to be measured; with none found, the empty overlap list
    // below would prove nothing.
    ASSERT_EQ(w.findChildren<QGroupBox *>().size(), 2);
    EXPECT_EQ(captionfit::frameOverlaps(w), QStringList());
}

INSTANTIATE_TEST_SUITE_P(, MainWindowFrames, ::testing::ValuesIn(captionfit::kDesktopFonts),
    [](const auto &info) { return std::string(info.param.name); });

// ---- page editing ------------------------------------------------------------------------

QByteArray numberedRecord(int k)
{
    // Two bytes, then the picture name padded with blanks to eight, then ten more characters. For
    // k = 10 the name is "P0010" and three blanks, and the record is 20 bytes long so far.
    QByteArray r = "01" + ("P" + QByteArray::number(k).rightJustified(4, '0')).leftJustified(8)
        + "0 0 0 0 00";
    // Zero bytes fill the record up to 30, the fixed size by which a page's place in the file is
    // found.
    return r + QByteArray(30 - r.size(), '\0');
}

class PageEditing : public PageDisplay
{
protected:
    Form1Probe &startWithRecords(int count)
    {
        copyData();
        QByteArray file;
        for (int k = 1; k <= count; ++k)
            file += numberedRecord(k);
        put(kSet, file);
        return start();
    }
};

// Page 10 is doubled into 11 and each later record moves up one, so 256 lands in 257 and 300 in
// the new 301. Copying upward from page 10 without saving the next record would spread record 10
// over the rest; the checks at 257 and 301 would show it.
TEST_F(PageEditing, InsertMovesEveryRecordUpToTheLast)
{
    Form1Probe &w = startWithRecords(300);
    w.VScroll2.setValue(10);
    w.MNUCRM.click();
    EXPECT_EQ(contents(kSet).size(), 301 * 30);
    EXPECT_EQ(record(kSet, 10), numberedRecord(10));
    EXPECT_EQ(record(kSet, 11), numberedRecord(10));
    EXPECT_EQ(record(kSet, 257), numberedRecord(256));
    EXPECT_EQ(record(kSet, 301), numberedRecord(300));
    EXPECT_EQ(w.desk.pagerec.bytes(), numberedRecord(10));
}

TEST_F(PageEditing, DeleteMovesEveryRecordDownFromTheLast)
{
    Form1Probe &w = startWithRecords(300);
    w.VScroll2.setValue(10);
    w.MNUCSM.click();
    EXPECT_EQ(record(kSet, 9), numberedRecord(9));
    EXPECT_EQ(record(kSet, 10), numberedRecord(11));
    EXPECT_EQ(record(kSet, 256), numberedRecord(257));
    EXPECT_EQ(record(kSet, 299), numberedRecord(300));
    // The last record has no successor to copy, so it stays and now stands at both 299 and 300.
    EXPECT_EQ(record(kSet, 300), numberedRecord(300));
    EXPECT_EQ(w.desk.pagerec.bytes(), numberedRecord(11));
}

TEST_F(PageEditing, CopyToAllFollowingPages)
{
    Form1Probe &w = startWithRecords(3);
    w.VScroll2.setValue(2);
    w.COPYNEXT.click();
    // The file grows from 3 records to the full 9999, which is 299970 bytes. Page 1, before the
    // copied page, is left alone.
    EXPECT_EQ(contents(kSet).size(), 9999 * 30);
    EXPECT_EQ(record(kSet, 1), numberedRecord(1));
    EXPECT_EQ(record(kSet, 3), numberedRecord(2));
    EXPECT_EQ(record(kSet, 9999), numberedRecord(2));
    EXPECT_EQ(w.status(), texts::copiedToFollowing);
}

TEST_F(PageEditing, ClearPictureStoresTheBlankPicture)
{
    Form1Probe &w = startWithRecords(3);
    w.VScroll2.setValue(2);
    w.QKTP.click();
    // The name starts after the record's first two bytes and fills eight, without its extension:
    // CLR and five blanks.
    EXPECT_EQ(record(kSet, 2).mid(2, 8), QByteArray("CLR     "));
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral("CLR.BMP"));
    EXPECT_EQ(w.status(), texts::blankPictureSize);
    // Blank still means a loaded picture, not the absence of one.
    EXPECT_TRUE(w.Picture1.canvas().hasPicture());
}

struct PictureCase {
    const char *name;
    // A function rather than a ready path, because the folder is not known until the fixture is
    // running.
    std::function<void(forms::ScriptedDialogs &, const QString &folder)> answer;
    const char *stored; // the record's picture name; nothing stored when empty
    const char *label;
    // Messages shown after the file dialog, which is itself the first entry in the list of dialogs
    // asked.
    int messages;
};

class ChoosingAPicture : public PageEditing, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(ChoosingAPicture, StoresOnlyAFileOfTheProgramFolder)
{
    const PictureCase &c = GetParam();
    Form1Probe &w = startWithRecords(3);
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("CLR.BMP")), path(QStringLiteral("ABCD.bmp"))));
    ASSERT_TRUE(
        QFile::copy(path(QStringLiteral("CLR.BMP")), path(QStringLiteral("LONGERNAME1.bmp"))));
    w.VScroll2.setValue(2);
    // The answer is queued before the click, since the dialog is asked for within it.
    c.answer(dialogs, folder());
    w.DRTP.click();
    ASSERT_GE(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, texts::pictureTitle);
    EXPECT_EQ(dialogs.asked()[0].preset, folder() + QStringLiteral("CLR.BMP "));
    // An empty string begins with its terminating zero, so the test is false and the whole record
    // must be unchanged, not just the name.
    if (*c.stored)
        EXPECT_EQ(record(kSet, 2).mid(2, 8), QByteArray(c.stored));
    else
        EXPECT_EQ(record(kSet, 2), numberedRecord(2));
    EXPECT_EQ(w.LabBMP.caption(), QString::fromUtf8(c.label));
    EXPECT_EQ(dialogs.asked().size() - 1, c.messages);
}

INSTANTIATE_TEST_SUITE_P(, ChoosingAPicture,
    ::testing::Values(PictureCase { "InTheFolder",
                          [](forms::ScriptedDialogs &d, const QString &f) {
                              d.answerOpenFile(f + QStringLiteral("ABCD.bmp"));
                          },
                          "ABCD    ", "ABCD.bmp", 0 },
        PictureCase { "LongNameIsCut",
            [](forms::ScriptedDialogs &d, const QString &f) {
                // LONGERNAME1 has eleven characters; the record keeps the first eight, LONGERNA,
                // while the label shows the full file name.
                d.answerOpenFile(f + QStringLiteral("LONGERNAME1.bmp"));
            },
            "LONGERNA", "LONGERNAME1.bmp", 0 },
        PictureCase { "Cancelled",
            [](forms::ScriptedDialogs &d, const QString &) { d.cancelOpenFile(); }, "", "P0002.bmp",
            0 },
        PictureCase { "OutsideTheFolder",
            [](forms::ScriptedDialogs &d, const QString &) {
                // The program folder holds a file of the same name, so it is the folder that gets
                // this choice refused. One message appears and the label keeps the record's P0002.
                d.answerOpenFile(QStringLiteral("/tmp/ABCD.bmp"));
            },
            "", "P0002.bmp", 1 }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
