// The program itself, started as the watcher starts it: in a sign folder whose COM1 is the
// controller simulator, with no arguments. Every byte on the line, the status box's texts (the
// program echoes them on its output) and the status file are checked.
#include "core/canvas/canvas.h"
#include "core/serial/posix_serial_port.h"

#include "tests/autosend/sign_folder.h"
#include "tests/sim/controller_simulator.h"
#include "tests/support/print_qstring.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace
{

using autosend_test::PlayFile;
using autosend_test::record;
using sim::ControllerSimulator;

// None starts the program with no display named in its environment and no Qt platform chosen;
// Offscreen still names no display but selects Qt's offscreen platform.
enum class Display { None, Offscreen };

// What one start of the program left behind. Check finished before the other fields: exitCode
// means nothing for a process that was still running at the time limit.
struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QStringList status; // the status box's texts, in order
    QDateTime started;
    QDateTime ended;
};

// Gives an empty path when KX_BUILD_DIR is unset, which SetUp takes as a reason to skip, just like
// a file that is missing or not executable.
QString relmosPath()
{
    const QString dir = qEnvironmentVariable("KX_BUILD_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/bin/relmos");
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_program = relmosPath();
        if (m_program.isEmpty() || !QFileInfo(m_program).isExecutable())
            GTEST_SKIP() << "relmos not built (KX_BUILD_DIR/bin/relmos)";
    }

    // Returns false with the reason in m_skip instead of skipping by itself: GTEST_SKIP returns
    // only from the function it stands in, so a skip in here would let the test body run on. Call
    // it before run(), so that COM1 is there when the program looks for it.
    bool startController()
    {
        controller = std::make_unique<ControllerSimulator>(folder.path());
        if (!controller->start()) {
            m_skip = controller->error();
            return false;
        }
        return true;
    }

    // Starts the program in the sign folder and blocks until it ends or 60 seconds have passed.
    // The folder must be complete by then, as the program gets no arguments and finds its input
    // through the working directory.
    Outcome run(Display display = Display::None)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables go in either mode, so that a desktop session on the build machine cannot
        // change the result.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display == Display::None)
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.path());
        // Standard error stays apart, or a Qt warning printed there would turn up among the status
        // texts.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        Outcome out;
        // Taken before the start, with its partner taken after the end, so that the clock block
        // sent in between must lie within the two; expectClock relies on it.
        out.started = QDateTime::currentDateTime();
        p.start(m_program, {});
        out.finished = p.waitForFinished(60000);
        out.ended = QDateTime::currentDateTime();
        if (!out.finished)
            p.kill();
        out.exitCode = p.exitCode();
        // One status text a line. The empty part after the last line feed is dropped, but blanks
        // within a line stay, so " 7#LED" keeps its leading space and "OPEN COM PORT ERROR! " its
        // trailing one.
        out.status = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return out;
    }

    QByteArray statusFile() const { return folder.contents(QStringLiteral("RET.TXT")); }

    // Declared before the controller, and so destroyed after it: the simulator is gone before the
    // folder it was given.
    autosend_test::SignFolder folder;
    // Null until startController() has run; tests that need no controller leave it so.
    std::unique_ptr<ControllerSimulator> controller;
    QString m_skip;

private:
    QString m_program;
};

// A macro and not a function, so that the skip returns from the test body itself. The do/while
// makes it one statement that takes a semicolon.
#define START_CONTROLLER()                                                                         \
    do {                                                                                           \
        if (!startController())                                                                    \
            GTEST_SKIP() << "no pseudo-terminal: " << m_skip.toStdString();                        \
    } while (0)

// The 18 clock bytes: a time within the run, Text2 0 and the play file's two flags.
void expectClock(const QByteArray &clock, const Outcome &run, int clock12, int clocklang)
{
    // A failed ASSERT leaves this helper only, and the calling test goes on. The size comes first
    // because the block is decoded next.
    ASSERT_EQ(clock.size(), 18);
    sim::DecodedFrame f;
    f.clock = clock;
    const sim::ClockReading c = f.clockReading();
    const QDateTime at(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second));
    ASSERT_TRUE(at.isValid()) << clock.toHex().toStdString();
    // The clock block holds whole seconds while the start time has milliseconds: a start at
    // 14:05:09.700 may be sent as 14:05:09, which is earlier. The second of slack on each side
    // covers that.
    EXPECT_GE(at, run.started.addSecs(-1));
    EXPECT_LE(at, run.ended.addSecs(1));
    // Qt counts Monday as 1 up to Sunday as 7; the remainder leaves Monday to Saturday as they are
    // and makes Sunday 0, as the clock block has it.
    EXPECT_EQ(c.weekday, at.date().dayOfWeek() % 7);
    EXPECT_EQ(c.text2, 0);
    EXPECT_EQ(c.clock12, clock12);
    EXPECT_EQ(c.clocklang, clocklang);
}

// One sign to send to: its board type, its size in dots, the number of pages and the minimums
// above which a colour counts as lit.
struct Board {
    int boardType;
    int length;
    int height;
    int pages;
    int minRed;
    int minGreen;
};

// Found by GoogleTest through the argument's type; without it a failing case would show its
// parameter as raw bytes.
void PrintTo(const Board &b, std::ostream *os)
{
    *os << "board " << b.boardType << " " << b.length << "x" << b.height << ", " << b.pages
        << " pages";
}

class EndToEndBoards : public EndToEnd, public ::testing::WithParamInterface<Board>
{
};

// Each page shows its own picture, a little wider and lower than the sign on page 1 and
// smaller on the others, so that the cut edge and the background are sent too.
TEST_P(EndToEndBoards, EveryByteOfTheTransfer)
{
    const Board &b = GetParam();
    START_CONTROLLER();
    // The frame carries no sign size, only the page count, so the simulator has to be told the
    // geometry before the run to know how long the bitmaps are.
    controller->setGeometry({ b.boardType, b.length, b.height });

    PlayFile play;
    play.boardType = b.boardType;
    play.length = QString::number(b.length);
    play.height = QString::number(b.height);
    play.page = QString::number(b.pages);
    play.address = QStringLiteral("9");
    // These two settings come back in the clock block: language 1 and hours 0 are what expectClock
    // is given below as clocklang 1 and clock12 0.
    play.clockLanguage = QStringLiteral("1");
    play.clockHours = QStringLiteral("0");
    play.minRed = QString::number(b.minRed);
    play.minGreen = QString::number(b.minGreen);
    folder.putPlayFile(play);

    QList<pagerec::PageRecord> records;
    QByteArray expected = QByteArray::fromHex("0955aa") + char(b.pages);
    // Kept apart from the expected bytes while looping, because the mode bytes of all pages go out
    // before the first bitmap.
    QByteArray bitmaps;
    for (int page = 1; page <= b.pages; ++page) {
        // Multipliers that give each page its own mode and speed, so swapped pages or swapped
        // halves show up. Page 1 has mode 5 and speed 3, sent as 3 * 16 + 5 = 0x35; page 2 has 10
        // and 6, sent as 0x6a.
        const int mode = (page * 5) % 16;
        const int speed = (page * 3) % 16;
        const QString name = QStringLiteral("PIC%1").arg(page);
        records << record(mode, speed, name);
        expected += char(speed * 16 + mode);
        // For the 16 x 8 sign, page 1 gets a 19 x 9 picture and page 2 one of 13 x 7. The lower
        // bound of 1 keeps a sign one dot high from asking for an empty picture.
        const QImage picture = page == 1
            ? autosend_test::patternPicture(b.length + 3, b.height + 1, page)
            : autosend_test::patternPicture(b.length - 3, std::max(b.height - 1, 1), page);
        folder.putPicture(name + QStringLiteral(".bmp"), picture);
        bitmaps
            += autosend_test::expectedBitmap(autosend_test::previewOf(picture, b.length, b.height),
                { b.boardType, b.length, b.height }, b.minRed, b.minGreen);
    }
    folder.putRecords(QStringLiteral("TAVLOX.SET"), records);
    expected += bitmaps;

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 0);
    ASSERT_TRUE(controller->waitForTransfers(1, 5000));
    const QByteArray received = controller->received();
    // The 18 bytes over are the clock block, which depends on the moment of sending and is
    // therefore checked by range and not by value. With the size settled, the split below falls
    // exactly between bitmaps and clock.
    ASSERT_EQ(received.size(), expected.size() + 18);
    EXPECT_EQ(received.left(expected.size()), expected);
    expectClock(received.mid(expected.size()), out, 0, 1);
    EXPECT_EQ(controller->inputClears(), 0);

    // The whole list is compared, so an extra, missing or reordered text fails. Two pages give
    // four texts: the baud rate, SEND: 1, SEND: 2 and the reply.
    QStringList status { QStringLiteral("BAUD RATE=9600") };
    for (int page = 1; page <= b.pages; ++page)
        status << QStringLiteral("SEND: %1").arg(page);
    status << QStringLiteral(" 9#LED：RETURN OK！");
    EXPECT_EQ(out.status, status);
    EXPECT_EQ(statusFile(), QByteArray("SEND LED OK...\r\n"));
}

// Each board type from 0 to 9 is here at least once. Type 4 comes twice, with an even and an odd
// height, and types 1 and 2 also move one of the minimums away from 128.
INSTANTIATE_TEST_SUITE_P(Signs, EndToEndBoards,
    ::testing::Values(Board { 0, 16, 8, 2, 128, 128 }, Board { 1, 100, 7, 1, 100, 128 },
        Board { 2, 24, 4, 3, 128, 40 }, Board { 3, 12, 3, 2, 128, 128 },
        Board { 4, 32, 16, 1, 128, 128 }, Board { 4, 16, 15, 1, 128, 128 },
        Board { 5, 24, 15, 2, 128, 128 }, Board { 6, 16, 8, 1, 128, 128 },
        Board { 7, 40, 24, 1, 128, 128 }, Board { 8, 16, 32, 2, 128, 128 },
        Board { 9, 8, 4, 1, 128, 128 }));

// Text in its own font and colour at the page's origin and gaps, over the black background:
// the same dots as the preview canvas gives for those characters drawn there.
TEST_F(EndToEnd, TextPagesInTheirOwnFontAtTheirOrigin)
{
    START_CONTROLLER();
    const sim::SignGeometry g { 0, 48, 16 };
    controller->setGeometry(g);
    PlayFile play;
    play.boardType = 0;
    play.length = QStringLiteral("48");
    play.height = QStringLiteral("16");
    play.page = QStringLiteral("3"); // one page more than the text: the last page again
    folder.putPlayFile(play);
    // Three records for three pages. The first moves the text by its origin and gap; the others
    // start left of the sign, at -3, so the first character is cut at the edge.
    pagerec::PageRecord first = record(0, 0);
    first.setXorg(QStringLiteral("2"));
    first.setYorg(QStringLiteral("1"));
    first.setXgap(QStringLiteral("1"));
    pagerec::PageRecord other = record(1, 0);
    other.setXorg(QStringLiteral("-3"));
    folder.putRecords(QStringLiteral("TAVLOX.SET"), { first, other, other });
    // The empty paragraph between the two \par ends page 1. Font size 24 is in half points, hence
    // the 12 given to the canvas below, and \cf1 is the yellow entry because the colour table
    // opens with an empty entry 0.
    folder.put(QStringLiteral("TAVLOX.RTF"),
        "{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
        "{\\colortbl ;\\red255\\green255\\blue0;\\red0\\green255\\blue0;}"
        "\\f0\\fs24\\cf1 AB\\par\\par\\cf2\\b W\\b0\\cf1 i\\par}");

    // The pages as the preview draws them: red until the first character sets its colour.
    auto preview = [](double x, double y, double xgap, const QList<QPair<QString, int>> &chars,
                       bool boldFirst) {
        Canvas c(48, 16);
        c.setBackColour(0x000000);
        c.setFontName(QStringLiteral("Arial"));
        c.setFontSize(12);
        // The gap is added before each character, the first included, so A on page 1 starts at 2 +
        // 1 = 3. The next position is read back from the canvas, which makes the character widths
        // its own. Bold is set on every pass, or it would carry over from W to i.
        for (int i = 0; i < chars.size(); ++i) {
            c.setForeColour(chars[i].second);
            c.setFontBold(boldFirst && i == 0);
            x += xgap;
            c.setCurrentX(x);
            c.setCurrentY(y);
            c.print(chars[i].first);
            x = c.currentX();
        }
        return c.image();
    };
    // Colours are given with red in the lowest byte: 0x00FFFF is the text's yellow and 0x00FF00
    // its green.
    const QImage page1 = preview(2, 1, 1, { { "A", 0x00FFFF }, { "B", 0x00FFFF } }, false);
    const QImage page2 = preview(-3, 0, 0, { { "W", 0x00FF00 }, { "i", 0x00FFFF } }, true);
    // Address 7, 55 AA, three pages, then the mode bytes 00, 01 and 01 of the three records. Page
    // 2's bitmap follows twice because page 3 has no text of its own.
    const QByteArray expected = QByteArray::fromHex("0755aa03000101")
        + autosend_test::expectedBitmap(page1, g, 128, 128)
        + autosend_test::expectedBitmap(page2, g, 128, 128)
        + autosend_test::expectedBitmap(page2, g, 128, 128);

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    ASSERT_TRUE(controller->waitForTransfers(1, 5000));
    const QByteArray received = controller->received();
    ASSERT_EQ(received.size(), expected.size() + 18);
    EXPECT_EQ(received.left(expected.size()), expected);
    // Text was drawn at all: the pages differ from the bare background.
    EXPECT_NE(autosend_test::expectedBitmap(page1, g, 128, 128),
        autosend_test::expectedBitmap(page2, g, 128, 128));
    EXPECT_EQ(statusFile(), QByteArray("SEND LED OK...\r\n"));
}

// How the controller answers and what the status box must then say. As an empty reply already
// stands for the standard one, silence needs its own flag, which wins over any reply given.
struct ReplyCase {
    const char *name;
    int controllerAddress; // -1: the address the transfer went to
    QByteArray reply; // empty: the standard reply
    bool silent;
    const char *status;
};

class EndToEndReplies : public EndToEnd, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(EndToEndReplies, TheStatusTextAndTheStatusFile)
{
    const ReplyCase &c = GetParam();
    START_CONTROLLER();
    controller->setGeometry({ 1, 16, 2 });
    controller->setAddress(c.controllerAddress);
    if (c.silent)
        controller->setNoReply();
    else if (!c.reply.isEmpty())
        controller->setReply(c.reply);
    folder.putPlayFile(PlayFile());
    folder.putRecords(QStringLiteral("TAVLOX.SET"), { record(0, 0) });
    // A line already in the file must be replaced: the comparison at the end fails if it is still
    // there.
    folder.put(QStringLiteral("RET.TXT"), "PLEASE SEND LED...\r\n");

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 0);
    ASSERT_FALSE(out.status.isEmpty());
    EXPECT_EQ(out.status.last(), QString::fromUtf8(c.status));
    // One transfer even after a wrong or missing reply: the program does not send again.
    EXPECT_EQ(controller->transfers().size(), 1);
    // The same for all cases: the file and the exit code tell that the pages were sent, and only
    // the status text tells how the controller answered.
    EXPECT_EQ(statusFile(), QByteArray("SEND LED OK...\r\n"));
}

// The number in the status text is the reply's third byte, not the address sent to: the transfer
// goes to 7, yet controller 5 is shown as 5#. Two bytes without that third one count as no reply.
// The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Cases, EndToEndReplies,
    ::testing::Values(ReplyCase { "good", -1, {}, false, " 7#LED：RETURN OK！" },
        ReplyCase { "otherController", 5, {}, false, " 5#LED：RETURN OK！" },
        ReplyCase { "wrong", -1, QByteArray::fromHex("000007"), false, " 7#LED：RETURN ERROR！" },
        ReplyCase { "twoBytes", -1, QByteArray::fromHex("55aa"), false, "NO RETURN！" },
        ReplyCase { "none", -1, {}, true, "NO RETURN！" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EndToEnd, WithAWindowOnTheOffscreenPlatform)
{
    START_CONTROLLER();
    controller->setGeometry({ 1, 16, 2 });
    PlayFile play;
    play.page = QStringLiteral("2");
    folder.putPlayFile(play);

    const Outcome out = run(Display::Offscreen);
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 0);
    ASSERT_TRUE(controller->waitForTransfers(1, 5000));
    const sim::DecodedFrame t = controller->transfers().first();
    EXPECT_EQ(t.address, 7);
    // One byte for each of the two pages; 0x11 is speed 1 and mode 1, which a page without a
    // stored record gets.
    EXPECT_EQ(t.modes, QByteArray::fromHex("1111")); // SEND.SET, created empty
    EXPECT_EQ(t.pages.size(), 2);
    EXPECT_EQ(out.status.last(), QStringLiteral(" 7#LED：RETURN OK！"));
    EXPECT_EQ(statusFile(), QByteArray("SEND LED OK...\r\n"));
}

TEST_F(EndToEnd, APortThatCannotBeOpened)
{
    // COM1 names a device that is not there.
    ASSERT_TRUE(
        QFile::link(folder.path(QStringLiteral("gone")), folder.path(QStringLiteral("COM1"))));
    folder.putPlayFile(PlayFile());

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 1);
    // The baud rate still comes first, since the play file was read before the port was tried.
    EXPECT_EQ(out.status,
        QStringList({ QStringLiteral("BAUD RATE=9600"), QStringLiteral("OPEN COM PORT ERROR! ") }));
    EXPECT_EQ(statusFile(), QByteArray("SEND LED ERROR...\r\n"));
}

TEST_F(EndToEnd, APortInUseByAnotherProgram)
{
    START_CONTROLLER();
    serial::PosixSerialPort other;
    // Holds COM1 until the test ends, so the program meets a port that exists and works but is
    // taken. Closing it before run() would let the transfer through.
    ASSERT_TRUE(other.open(1, folder.path()).ok());
    folder.putPlayFile(PlayFile());

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.status.last(), QStringLiteral("OPEN COM PORT ERROR! "));
    // The other program only opens the port and writes nothing, so any byte here would come from
    // the program under test.
    EXPECT_TRUE(controller->received().isEmpty());
    EXPECT_EQ(statusFile(), QByteArray("SEND LED ERROR...\r\n"));
}

TEST_F(EndToEnd, APlayFileWithABadValueSendsNothing)
{
    START_CONTROLLER();
    PlayFile play;
    play.boardType = 10; // the main program's full-colour board
    folder.putPlayFile(play);

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 1);
    // The message names the play file's line and quotes the value found there; 10 is the first
    // number past the accepted range.
    EXPECT_EQ(
        out.status.last(), QStringLiteral("TAVLOX.RGY LINE 1 ERROR: \"10\" (BOARD TYPE 0-9)"));
    EXPECT_TRUE(controller->received().isEmpty());
    EXPECT_EQ(statusFile(), QByteArray("SEND LED ERROR...\r\n"));
}

// No readable play file: the program says only that, and no port or baud rate it never read.
TEST_F(EndToEnd, WithoutAPlayFileItSaysOnlyThat)
{
    START_CONTROLLER();
    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 1);
    // Compared as a whole list, so a baud rate text before this one would fail the test.
    EXPECT_EQ(out.status, QStringList({ QStringLiteral("CAN NOT READ TAVLOX.RGY! ") }));
    EXPECT_TRUE(controller->received().isEmpty());
    // No status file was there before the run; the program creates it to report the failure.
    EXPECT_EQ(statusFile(), QByteArray("SEND LED ERROR...\r\n"));
}

// A text stem with folders in it, as a play file from a share may hold: nothing is read from
// there and nothing sent.
TEST_F(EndToEnd, ATextStemWithAFolderSendsNothing)
{
    START_CONTROLLER();
    PlayFile play;
    // The doubled backslashes are C++ escapes: the play file holds FILE:..\..\x, and the message
    // must quote it unchanged.
    play.textLine = QStringLiteral("FILE:..\\..\\x");
    folder.putPlayFile(play);

    const Outcome out = run();
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.status.last(),
        QStringLiteral("TAVLOX.RGY LINE 9 ERROR: \"FILE:..\\..\\x\" (A PLAIN FILE NAME)"));
    EXPECT_TRUE(controller->received().isEmpty());
    EXPECT_EQ(statusFile(), QByteArray("SEND LED ERROR...\r\n"));
}

} // namespace
