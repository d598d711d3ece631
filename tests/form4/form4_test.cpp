// The Flash window on a fake movie control: switching the mode, its boxes, caption and
// settings file, loading a movie, and the copy into the preview.
#include "core/flash/flash_settings.h"
#include "tests/form4/flash_fixture.h"

#include <QCoreApplication>
#include <QDir>

namespace
{

// The caption's number is end minus start plus one, worked out on whatever number leads each text.
// A value that isn't negative gets a blank where the minus sign would stand, so the texts after
// "=" differ between "-1" and " 0".
TEST(FrameCaption, IsTheFrameCountWithItsSign)
{
    // Start 5 and end 3 give 3 - 5 + 1 = -1, which is shown as it is. Text with no leading number
    // counts as 0, so "x" to "2" gives 3; leading blanks and trailing letters are passed over, so
    // " 2" to "4abc" gives 4 - 2 + 1 = 3. Fractions are kept: 3 - 1.5 + 1 = 2.5.
    const struct {
        const char *start, *end, *caption;
    } cases[] = {
        { "5", "3", "FLASH SHOW FRAME=-1" },
        { "1", "0", "FLASH SHOW FRAME= 0" },
        { "1", "10", "FLASH SHOW FRAME= 10" },
        { "x", "2", "FLASH SHOW FRAME= 3" },
        { " 2", "4abc", "FLASH SHOW FRAME= 3" },
        { "1.5", "3", "FLASH SHOW FRAME= 2.5" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(flash::frameCaption(QString::fromUtf8(c.start), QString::fromUtf8(c.end)),
            QString::fromUtf8(c.caption))
            << c.start << " " << c.end;
}

// A start frame from flash1.fla far beyond an int once overflowed the send's frame number.
TEST(FirstFrameIndex, IsTheStartFrameFromZeroHeldWithinTheSteps)
{
    // The start is rounded with halves going to the even number, held between -1000000 and
    // 1000000, then lowered by one. So "2.5" becomes 2 and index 1, "3.5" becomes 4 and index 3,
    // and "9999999999" is held at 1000000 and gives 999999. A start of 0, or text that is no
    // number, gives -1, so callers have to expect a negative index.
    const struct {
        const char *startFrame;
        int index;
    } cases[] = {
        { "1", 0 },
        { "3", 2 },
        { "2.5", 1 },
        { "3.5", 3 },
        { "0", -1 },
        { "x", -1 },
        { "9999999999", 999999 },
        { "-9999999999", -1000001 },
        { "1E300", 999999 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(flash::firstFrameIndex(QString::fromUtf8(c.startFrame)), c.index) << c.startFrame;
}

// Adds to the shared fixture the two steps these tests repeat: switching the mode on at a 64 by 32
// sign, and finishing off a window that was closed.
class FlashWindow : public FlashWindowTest
{
protected:
    Form4Probe &switchOn(Form1Probe &w)
    {
        // The sign's size has to be in its boxes before the click, because switching on copies it
        // into the movie's width and height boxes.
        w.TextLEN.setText(QStringLiteral("64"));
        w.TextWID.setText(QStringLiteral("32"));
        w.FLASHPLAY.click();
        EXPECT_NE(w.loadedForm4(), nullptr);
        return *w.loadedForm4();
    }
    // Qt holds deferred deletes back until an event loop runs, and these tests return to none.
    // Sending them by hand, with a null receiver for all objects, lets a closed window really go
    // before the test looks again.
    void unloadClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// With no flash1.fla in the folder the window falls back to love.swf and its preset boxes. Nothing
// of the window exists before the click: it is made by the first switch-on.
TEST_F(FlashWindow, FirstSwitchOnWithoutSettingsFileLoadsLoveSwfAtTheSignsSize)
{
    Form1Probe &w = startWithMovie();
    EXPECT_EQ(w.FLASHPLAY.caption(), texts::flashOff);
    EXPECT_TRUE(w.FLASHPLAY.enabled());
    EXPECT_EQ(w.loadedForm4(), nullptr);
    Form4Probe &f = switchOn(w);
    EXPECT_EQ(w.FLASHPLAY.caption(), QStringLiteral("FLASHˇ"));
    EXPECT_TRUE(w.flashMode());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FLASH SHOW"));
    // ZMS is the frame count of the loaded movie and the last two boxes are the sign's size; the
    // others are what the window starts with. Start 1 and end 0 make an empty range, 0 - 1 + 1 =
    // 0, so no frame would be sent yet.
    const struct {
        forms::TextBox &box;
        const char *text;
    } boxes[] = { { f.ZMS, "6" }, { f.DQM, "1" }, { f.JSM, "0" }, { f.SUDU, "0" }, { f.XSFS, "2" },
        { f.XSXXX, "0" }, { f.XSYYY, "0" }, { f.CDXXX, "64" }, { f.GDYYY, "32" } };
    for (const auto &b : boxes)
        EXPECT_EQ(b.box.text(), QString::fromUtf8(b.text)) << b.box.name().toStdString();
    // The box is hidden but still holds a value, which has a line of its own in the settings file.
    EXPECT_FALSE(f.SUDU.visible());
    EXPECT_EQ(f.DQM.toolTipText(), QStringLiteral("FLASH當前幕也是開始幕;(有效時,開始<=結束幕)"));
    EXPECT_EQ(f.Command7.toolTipText(), QStringLiteral("選背景色(紅和藍色是反的)"));
    EXPECT_EQ(movie->movie(), folder() + QStringLiteral("love.swf"));
    // The movie is as many pixels large as the sign has dots, 40 pixels down in its window. The
    // copy into the preview relies on this one-to-one size.
    EXPECT_EQ(movie->widget()->geometry(), QRect(0, 40, 64, 32));
    EXPECT_EQ(movie->backgroundColor(), 0x0000ffu);
    // The load has to head the record: a play or goto before it would act on no movie.
    EXPECT_EQ(
        movie->calls.first(), QStringLiteral("load ") + folder() + QStringLiteral("love.swf"));
    EXPECT_TRUE(movie->calls.contains(QStringLiteral("play")));
}

TEST_F(FlashWindow, FrameRangeSetsTheCaption)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    f.DQM.setText(QStringLiteral("5"));
    f.JSM.setText(QStringLiteral("3"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FLASH SHOW FRAME=-1"));
    // The caption shows the raw -1, while the number of frames to send is held at 0.
    EXPECT_EQ(f.framesToSend(), 0);
    f.DQM.setText(QStringLiteral("2"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FLASH SHOW FRAME= 2"));
    EXPECT_EQ(f.framesToSend(), 2);
    // End 0 with start 2 is again -1, so the count drops from 2 back to 0.
    f.JSM.setText(QStringLiteral("0"));
    EXPECT_EQ(f.framesToSend(), 0);
}

TEST_F(FlashWindow, BackAndForwardShowTheFrameInTheStartBox)
{
    Form1Probe &w = startWithMovie(3);
    Form4Probe &f = switchOn(w);
    // With three frames the start box walks 1, 2, 3, stays at 3 on one more step forward, then
    // goes back 2, 1 and stays at 1. The repeated steps at both ends are what checks the limits.
    const struct {
        void (Form4Probe::*step)();
        const char *dqm;
    } steps[] = { { &Form4Probe::Command6_Click, "2" }, { &Form4Probe::Command6_Click, "3" },
        { &Form4Probe::Command6_Click, "3" }, { &Form4Probe::Command5_Click, "2" },
        { &Form4Probe::Command5_Click, "1" }, { &Form4Probe::Command5_Click, "1" } };
    for (const auto &s : steps) {
        (f.*s.step)();
        EXPECT_EQ(f.DQM.text(), QString::fromUtf8(s.dqm));
    }
    // Back at start 1 with end still 0, the caption has followed the steps: 0 - 1 + 1 = 0.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FLASH SHOW FRAME= 0"));
    f.Command2_Click();
    EXPECT_FALSE(movie->playing());
    f.Command3_Click();
    EXPECT_TRUE(movie->playing());
}

TEST_F(FlashWindow, SaveWritesTheNineLinesAndTheNextLoadReadsThem)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    f.DQM.setText(QStringLiteral("2"));
    f.JSM.setText(QStringLiteral("5"));
    f.XSXXX.setText(QStringLiteral("16"));
    f.XSYYY.setText(QStringLiteral("3"));
    f.Command9_Click();
    ASSERT_FALSE(dialogs.asked().isEmpty());
    EXPECT_EQ(dialogs.asked().back().prompt, texts::flashSaved);
    // The order of the lines is the file's format: movie path, DQM, JSM, SUDU, XSFS, XSXXX, XSYYY,
    // CDXXX, GDYYY, each ended by CR LF, then an empty line. The frame count isn't stored.
    EXPECT_EQ(contents(QStringLiteral("flash1.fla")),
        (folder() + QStringLiteral("love.swf")).toUtf8()
            + "\r\n2\r\n5\r\n0\r\n2\r\n16\r\n3\r\n64\r\n32\r\n\r\n");

    // Closed with its close box: the mode goes off and the next switch-on loads afresh.
    f.close();
    EXPECT_EQ(w.FLASHPLAY.caption(), texts::flashOff);
    // Without this the closed window would still await its deletion, and the check for no loaded
    // window would come too early.
    unloadClosed();
    EXPECT_EQ(w.loadedForm4(), nullptr);
    // Written while no window is loaded, so the next switch-on has to read it. The third line is
    // empty and has to empty the end box rather than leave its preset; the width of 99 has no
    // height after it.
    put(QStringLiteral("flash1.fla"),
        (folder() + QStringLiteral("B.SWF")).toUtf8() + "\r\n3\r\n\r\n7\r\n4\r\n9\r\n1\r\n99\r\n");
    Form4Probe &again = switchOn(w);
    EXPECT_EQ(movie->movie(), folder() + QStringLiteral("B.SWF"));
    // The 3 is the frame count of B.SWF itself, not a value from the file.
    EXPECT_EQ(again.ZMS.text(), QStringLiteral("3"));
    EXPECT_EQ(again.DQM.text(), QStringLiteral("3"));
    EXPECT_EQ(again.JSM.text(), QString());
    EXPECT_EQ(again.SUDU.text(), QStringLiteral("7"));
    EXPECT_EQ(again.XSFS.text(), QStringLiteral("4"));
    EXPECT_EQ(again.XSXXX.text(), QStringLiteral("9"));
    EXPECT_EQ(again.XSYYY.text(), QStringLiteral("1"));
    // Switching on sizes the movie to the sign whatever the file held.
    EXPECT_EQ(again.CDXXX.text(), QStringLiteral("64"));
    EXPECT_EQ(again.GDYYY.text(), QStringLiteral("32"));
}

TEST_F(FlashWindow, ShortSettingsFileLeavesTheOtherBoxes)
{
    // The file ends after two lines. The boxes for the lines that aren't there keep their presets,
    // and the bare movie name is handed on without a folder put before it.
    put(QStringLiteral("flash1.fla"), "B.SWF\r\n4\r\n");
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    EXPECT_EQ(movie->movie(), QStringLiteral("B.SWF"));
    EXPECT_EQ(f.DQM.text(), QStringLiteral("4"));
    EXPECT_EQ(f.JSM.text(), QStringLiteral("0"));
    EXPECT_EQ(f.XSXXX.text(), QStringLiteral("0"));
}

TEST_F(FlashWindow, FailedSaveSaysSoAndKeepsTheOldFile)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    // A folder under the file's name can't be opened for writing, which makes the save fail
    // whatever rights the test runs with.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("flash1.fla")));
    f.Command9_Click();
    ASSERT_FALSE(dialogs.asked().isEmpty());
    // Only the start of the message is compared, since more text may follow it.
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(texts::flashNotSaved))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("flash1.fla"))).isDir());
}

TEST_F(FlashWindow, SwitchOffHidesAndKeepsTheWindow)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    f.DQM.setText(QStringLiteral("3"));
    w.FLASHPLAY.click();
    EXPECT_EQ(w.FLASHPLAY.caption(), texts::flashOff);
    EXPECT_FALSE(f.isVisible());
    // The same window object is still loaded, unlike after its close box, so what was typed in it
    // survives the pause.
    EXPECT_EQ(w.loadedForm4(), &f);
    w.FLASHPLAY.click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.DQM.text(), QStringLiteral("3"));
    // One load in the whole record: switching on again shows the kept window without reading the
    // movie or the settings anew.
    EXPECT_EQ(movie->calls.filter(QStringLiteral("load ")).size(), 1);
}

TEST_F(FlashWindow, CancelKeepsTheMovieAndAChosenMovieLoads)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    dialogs.cancelOpenFile();
    f.Command1_Click();
    const auto &asked = dialogs.asked().back();
    EXPECT_EQ(asked.file.fileName, folder() + QStringLiteral("LOVE.SWF"));
    EXPECT_EQ(asked.file.filter, QStringLiteral("SWF Files(*.SWF)|*.SWF|(*.*)|*.*"));
    EXPECT_EQ(asked.file.filterIndex, 1);
    EXPECT_EQ(asked.file.title, QString());
    // The single load is the one from switching on; a cancelled dialog must not load even the
    // movie already shown.
    EXPECT_EQ(movie->calls.filter(QStringLiteral("load ")).size(), 1);
    EXPECT_EQ(movie->movie(), folder() + QStringLiteral("love.swf"));

    dialogs.answerOpenFile(folder() + QStringLiteral("B.SWF"));
    f.Command1_Click();
    EXPECT_EQ(movie->movie(), folder() + QStringLiteral("B.SWF"));
    EXPECT_EQ(f.ZMS.text(), QStringLiteral("3"));
}

// The folder's LOVE.SWF, the dialog's own preset, is a movie chosen like any other.
TEST_F(FlashWindow, ChoosingThePresetMovieLoadsIt)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    const QString preset = folder() + QStringLiteral("LOVE.SWF");
    // Four frames set this movie apart from love.swf with 6 and B.SWF with 3, so ZMS alone tells
    // which one was loaded.
    movie->setMovie(preset, boxFrames(4, { 64, 32 }));
    // B.SWF is loaded first, so that taking the preset afterwards is a visible change of movie.
    dialogs.answerOpenFile(folder() + QStringLiteral("B.SWF"));
    f.Command1_Click();
    ASSERT_EQ(movie->movie(), folder() + QStringLiteral("B.SWF"));
    dialogs.answerOpenFile(preset);
    f.Command1_Click();
    EXPECT_EQ(dialogs.asked().back().file.fileName, preset);
    EXPECT_EQ(movie->movie(), preset);
    EXPECT_EQ(f.ZMS.text(), QStringLiteral("4"));
}

TEST_F(FlashWindow, UnreadableMovieSaysWhyAndSendsNoFrames)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    const QString bad = folder() + QStringLiteral("BAD.SWF");
    dialogs.answerOpenFile(bad);
    f.Command1_Click();
    // The expected text is built by the same function the window uses, so the test holds the place
    // of the message and not its wording.
    const QString why = forms::movieErrorText(forms::MovieError::NotSwf, bad);
    EXPECT_EQ(dialogs.asked().back().prompt, why);
    EXPECT_TRUE(f.windowTitle().endsWith(why)) << f.windowTitle().toStdString();
    EXPECT_EQ(f.ZMS.text(), QStringLiteral("0"));
    f.JSM.setText(QStringLiteral("3"));
    // The range still counts 3 - 1 + 1 = 3 in the caption, with the reason kept at its end, but
    // without a readable movie no frame is offered for sending.
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("FLASH SHOW FRAME= 3")));
    EXPECT_TRUE(f.windowTitle().endsWith(why));
    EXPECT_EQ(f.framesToSend(), 0);
    // The rest of the window goes on working.
    f.Command6_Click();
    // With a frame count of 0 the step forward is held at 0 instead of going on from 1 to 2.
    EXPECT_EQ(f.DQM.text(), QStringLiteral("0"));
    f.Command9_Click();
    EXPECT_EQ(dialogs.asked().back().prompt, texts::flashSaved);
    dialogs.answerOpenFile(folder() + QStringLiteral("B.SWF"));
    f.Command1_Click();
    // A movie that loads clears the error and takes the reason out of the caption.
    EXPECT_TRUE(f.movieError().isEmpty());
    EXPECT_FALSE(f.windowTitle().contains(why));
}

TEST_F(FlashWindow, MissingLoveSwfIsNamedInTheCaption)
{
    copyData();
    Form1Probe &w = start();
    // Set before the first switch-on, as the window asks for its player then. This player is given
    // no movies, so love.swf can't be found.
    w.setMoviePlayerFactory([this](QWidget *parent) {
        auto player = std::make_unique<kxtest::FakeMoviePlayer>(parent);
        // The window gets ownership; the fixture keeps a plain pointer, good only as long as the
        // player lives.
        movie = player.get();
        return player;
    });
    Form4Probe &f = switchOn(w);
    EXPECT_EQ(f.windowTitle(),
        QStringLiteral("FLASH SHOW: ")
            + forms::movieErrorText(
                forms::MovieError::Missing, folder() + QStringLiteral("love.swf")));
    EXPECT_EQ(f.framesToSend(), 0);
}

TEST_F(FlashWindow, CopyAtX16KeepsThePictureLeftOfIt)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    Canvas &canvas = w.Picture1.canvas();
    ASSERT_EQ(canvas.width(), 64);
    ASSERT_EQ(canvas.height(), 32);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    canvas.setPicture(picture);
    canvas.print(QStringLiteral("X")); // what is drawn goes
    f.XSXXX.setText(QStringLiteral("16"));
    f.XSYYY.setText(QStringLiteral("1"));
    f.Command4_Click();
    const QImage frame = boxFrames(1, { 64, 32 }).first();
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Left of column 16 and above row 1 the grey picture has to stay. Elsewhere dot (x, y)
            // comes from frame dot (x - 16, y - 1), so the frame's last 16 columns and last row
            // fall outside the canvas.
            const QRgb expected
                = (x < 16 || y < 1) ? picture.pixel(x, y) : frame.pixel(x - 16, y - 1);
            // The canvas reports its own colour numbers, which order red and blue differently from
            // a QRgb, so the expected pixel is converted first.
            mismatches += (canvas.point(x, y) != Canvas::colourValue(expected));
        }
    EXPECT_EQ(mismatches, 0);
    // The green box of frame 1 starts at (4, 2), which lands on (20, 3). This guards against a
    // pass in which picture and frame are both blank.
    EXPECT_EQ(canvas.point(4 + 16, 2 + 1), 0x00ff00);
    // The copy is part of what a clear keeps.
    EXPECT_TRUE(canvas.autoRedraw());
    EXPECT_EQ(Canvas::colourValue(canvas.persistentImage().pixel(20, 3)), 0x00ff00);
}

TEST_F(FlashWindow, HelpBackgroundAndSizeFromTheSign)
{
    Form1Probe &w = startWithMovie();
    Form4Probe &f = switchOn(w);
    f.Label2_Click();
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("請 閱 讀 ..."));
    EXPECT_EQ(dialogs.asked().back().prompt, texts::flashHelp);
    EXPECT_EQ(texts::flashHelp.count(QStringLiteral("\r\n")), 9);

    dialogs.answerColor(0x00ff00);
    f.Command7_Click();
    EXPECT_EQ(movie->backgroundColor(), 0x00ff00u);

    // Typing in the size boxes resizes the movie at once; the double-click then brings back the
    // sign's 64 by 32.
    f.CDXXX.setText(QStringLiteral("20"));
    f.GDYYY.setText(QStringLiteral("10"));
    EXPECT_EQ(movie->widget()->size(), QSize(20, 10));
    f.GDYYY_DblClick();
    EXPECT_EQ(f.CDXXX.text(), QStringLiteral("64"));
    EXPECT_EQ(f.GDYYY.text(), QStringLiteral("32"));
    EXPECT_EQ(movie->widget()->size(), QSize(64, 32));
}

} // namespace
