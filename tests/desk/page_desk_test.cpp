/*
 * Checks how the page desk reads page records from a set file, loads the picture each one names
 * and draws pages. The evidence is what it asks of the window, one dot on the canvas and the
 * walk's position in the text. Each test opens a new desk on a temporary folder with two pictures
 * and a two-page set file. A recording view stands in for the window and hands the origin last
 * shown back to the desk as its page parameters.
 */
#include "core/canvas/canvas.h"
#include "core/desk/page_desk.h"
#include "core/richtext/richtext.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Colours hold red in the lowest byte and blue in the highest, so 0xFF0000 is blue here;
// Canvas::rgbOf turns them into Qt's order.
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;
const QString kSep = QStringLiteral("\r\n\r\n");

// Records what the desk asks of the window, in order.
class RecordingView : public desk::PageView
{
public:
    void showRecord(const pagerec::PageRecord &record, desk::RecordControls controls) override
    {
        // The origin is a two-byte box, so origin 2 reads back as "2 " and the call is logged as
        // "record 2  0", with two spaces before the controls value.
        calls << QStringLiteral("record %1 %2").arg(record.xorg()).arg(int(controls));
        xorg = record.xorg();
    }
    void showPictureName(const QString &name) override { calls << QStringLiteral("name ") + name; }
    desk::PageParams pageParams() const override
    {
        desk::PageParams params;
        params.draw.geometry = layout::PageGeometry::fromTexts(xorg, {}, {}, {});
        params.bands.sign = layout::BandSign::of(32, 8);
        return params;
    }
    void moveScrollBar(int page) override { calls << QStringLiteral("scroll %1").arg(page); }

    QStringList calls;
    QString xorg;
};

pagerec::PageRecord record(const QString &bmp, const QString &xorg)
{
    pagerec::PageRecord r;
    r.setModeIndex(1);
    r.setSpeedIndex(2);
    r.setBmpName(bmp);
    r.setXorg(xorg);
    return r;
}

class PageDesk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        writePicture(QStringLiteral("GREEN.BMP"), kGreen);
        writePicture(QStringLiteral("BLUE.BMP"), kBlue);
        // Positions count from 1: A is at 1, the separator fills 2 to 5 and B is at 6. A walk at 6
        // stands on the second page, and 7 is past the end.
        text.setText(QStringLiteral("A") + kSep + QStringLiteral("B"));
    }

    void writePicture(const QString &name, int colour)
    {
        Canvas c(4, 4);
        c.setPicture([&] {
            QImage img(4, 4, QImage::Format_RGB32);
            img.fill(Canvas::rgbOf(colour));
            return img;
        }());
        ASSERT_TRUE(c.saveBmp(folder + name));
    }

    // SEND.SET with page 1 naming GREEN and page 2 naming BLUE.
    desk::PageDesk &openDesk(const desk::DeskOptions &options = {})
    {
        // Replaces any desk opened before, so references returned earlier dangle from here on.
        m_desk = std::make_unique<desk::PageDesk>(canvas, text, options);
        // EXPECT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(m_desk->setFile.openForStem(folder, QStringLiteral("SEND")));
        EXPECT_TRUE(m_desk->setFile.write(1, record(QStringLiteral("GREEN"), QStringLiteral("1"))));
        EXPECT_TRUE(m_desk->setFile.write(2, record(QStringLiteral("BLUE"), QStringLiteral("2"))));
        return *m_desk;
    }

    int pictureDot() const { return canvas.point(3, 3); }

    QTemporaryDir dir;
    QString folder;
    Canvas canvas { 32, 8 };
    richtext::RichText text;
    RecordingView view;
    // Declared last so that it is destroyed first, before the canvas and text it works on and
    // before the folder with its set file is removed.
    std::unique_ptr<desk::PageDesk> m_desk;
};

TEST_F(PageDesk, LoadShowsTheRecordThenNamesTheClearedPictureAndLoadsIt)
{
    desk::PageDesk &d = openDesk();
    ASSERT_TRUE(d.load(2, folder, view, {}).has_value());
    EXPECT_EQ(view.calls,
        QStringList({ QStringLiteral("record 2  0"), QStringLiteral("name "),
            QStringLiteral("name BLUE.bmp") }));
    EXPECT_EQ(d.pagerec, record(QStringLiteral("BLUE"), QStringLiteral("2")));
    EXPECT_EQ(d.tmpname, QStringLiteral("BLUE.bmp"));
    // The file on disk is BLUE.BMP, so where file names are case-sensitive a blue dot also means
    // the name was matched without regard to case.
    EXPECT_EQ(pictureDot(), kBlue);
}

// A record that cannot be read (no file open), coming from page 1 with GREEN loaded.
struct MissingCase {
    const char *name;
    desk::MissingRecord missing;
    QStringList calls;
    bool hasPicture;
};

class MissingRecord : public PageDesk, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingRecord, FollowsItsRule)
{
    const MissingCase &c = GetParam();
    desk::PageDesk &d = openDesk();
    ASSERT_TRUE(d.load(1, folder, view, {}));
    // Drops the calls of the first load, so the expected lists hold only what the failed read
    // leads to.
    view.calls.clear();
    d.setFile.close();
    desk::LoadSteps steps;
    steps.missing = c.missing;
    EXPECT_FALSE(d.load(2, folder, view, steps).has_value());
    EXPECT_EQ(view.calls, c.calls);
    EXPECT_EQ(canvas.hasPicture(), c.hasPicture);
    // The record in hand stays page 1's whatever the rule.
    EXPECT_EQ(d.pagerec.bmpName().trimmed(), QStringLiteral("GREEN"));
}

INSTANTIATE_TEST_SUITE_P(, MissingRecord,
    ::testing::Values(MissingCase { "Stop", desk::MissingRecord::Stop, {}, true },
        MissingCase { "NoPicture", desk::MissingRecord::NoPicture,
            { QStringLiteral("name "), QStringLiteral("name GREEN.bmp") }, false },
        MissingCase { "GoOn", desk::MissingRecord::GoOn,
            { QStringLiteral("name "), QStringLiteral("name GREEN.bmp") }, true }),
    [](const auto &info) { return std::string(info.param.name); });

// Every page of a send loads its picture, most often the same one.
TEST_F(PageDesk, APictureIsDecodedOnceWhileItsFileStaysTheSame)
{
    desk::PageDesk &d = openDesk();
    ASSERT_TRUE(d.setFile.write(2, record(QStringLiteral("GREEN"), QStringLiteral("2"))));
    ASSERT_TRUE(d.load(1, folder, view, {}));
    // Qt gives an image a new cache key when its contents change or it is decoded anew, so an
    // equal key after the second load shows that the first decoding was reused.
    const qint64 decoded = canvas.picture().cacheKey();
    ASSERT_TRUE(d.load(2, folder, view, {}));
    EXPECT_EQ(canvas.picture().cacheKey(), decoded);
    // Same name and same size in dots, so a cache that went by the name alone would still show
    // green.
    writePicture(QStringLiteral("GREEN.BMP"), kBlue);
    ASSERT_TRUE(d.load(1, folder, view, {}));
    EXPECT_EQ(pictureDot(), kBlue);
}

TEST_F(PageDesk, WithoutClearingAMissingPictureLeavesTheOldOne)
{
    desk::PageDesk &d = openDesk();
    ASSERT_TRUE(d.load(1, folder, view, {}));
    ASSERT_TRUE(d.setFile.write(2, record(QStringLiteral("NONE"), QStringLiteral("2"))));
    desk::LoadSteps steps;
    steps.clearPicture = false;
    ASSERT_TRUE(d.load(2, folder, view, steps));
    EXPECT_EQ(pictureDot(), kGreen);
    EXPECT_EQ(view.calls.last(), QStringLiteral("name NONE.bmp"));
}

TEST_F(PageDesk, WritesBackOnlyWhenItsOptionSaysSo)
{
    for (const bool writeBack : { true, false }) {
        desk::DeskOptions options;
        options.writeBack = writeBack;
        // The first pass leaves NEW in the file. Opening again writes GREEN over it through
        // setFile directly, which the option does not govern, so the second pass can tell whether
        // writeRecord() stored anything.
        desk::PageDesk &d = openDesk(options);
        d.pagerec = record(QStringLiteral("NEW"), QStringLiteral("9"));
        EXPECT_EQ(d.writeRecord(1), writeBack);
        EXPECT_EQ(d.readRecord(1)->bmpName().trimmed(),
            writeBack ? QStringLiteral("NEW") : QStringLiteral("GREEN"));
        EXPECT_FALSE(d.writeRecord(0)) << "no page 0";
        d.setFile.close();
    }
}

TEST_F(PageDesk, RenderForSendingMovesTheScrollBarThenDrawsFromTheWalk)
{
    desk::PageDesk &d = openDesk();
    d.walk.startpos = 1;
    // Drawing starts where the walk stands and leaves it at the next page: from 1 over A and the
    // four separator characters to 6.
    ASSERT_TRUE(d.renderForSending(1, folder, view, desk::MissingRecord::Stop));
    EXPECT_EQ(view.calls.last(), QStringLiteral("scroll 1"));
    EXPECT_EQ(d.walk.startpos, 6) << "on to the second page";
    d.setFile.close();
    view.calls.clear();
    // With Stop the unreadable record ends the work before the scroll bar or the walk moves, so a
    // failed page does not lose the place in the text.
    EXPECT_FALSE(d.renderForSending(2, folder, view, desk::MissingRecord::Stop));
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(d.walk.startpos, 6);
}

// Mode 1 and speed 2 match what record() sets, so taking such a record into these controls changes
// neither byte.
desk::PageControls mainControls()
{
    desk::PageControls c;
    c.modeIndex = 1;
    c.modeCount = 16;
    c.speedIndex = 2;
    c.speedCount = 10;
    c.xorg = QStringLiteral("1 ");
    c.bands = QStringLiteral("00");
    return c;
}

// A page for sending: the record as the controls would take it, no control asked.
TEST_F(PageDesk, DrawForSendingWritesBackOnlyWhatTheControlsWouldChange)
{
    desk::PageDesk &d = openDesk();
    pagerec::PageRecord two = record(QStringLiteral("BLUE"), QStringLiteral("2"));
    // Bands left unset would be stored as "00" and change the record, so they are set beforehand
    // for the byte comparison to hold.
    two.setBands(QStringLiteral("00"));
    ASSERT_TRUE(d.setFile.write(2, two));
    const QByteArray before = two.bytes();
    desk::PageParams session = view.pageParams();
    d.walk.startpos = 1;
    desk::PageControls shown = d.drawForSending(2, folder, session, mainControls(), {});
    EXPECT_EQ(shown.xorg, QStringLiteral("2 "));
    EXPECT_EQ(d.setFile.read(2)->bytes(), before);
    EXPECT_EQ(*d.setFile.recordCount(), 2);
    EXPECT_EQ(d.tmpname, QStringLiteral("BLUE.bmp"));
    EXPECT_EQ(pictureDot(), kBlue);
    EXPECT_EQ(d.walk.startpos, 6) << "the manual walk moves on";
    EXPECT_TRUE(view.calls.isEmpty());

    // A page never written goes in as the lists show it, with the bands box's "00".
    shown = d.drawForSending(4, folder, session, shown, {});
    EXPECT_EQ(shown.modeIndex, 1);
    EXPECT_EQ(shown.xorg, QString());
    // Bytes 0 and 1 are mode and speed; eight bytes of name and four two-byte boxes follow, 2 + 8
    // + 8 = 18, which puts the bands at 18 and 19.
    QByteArray expected(30, '\0');
    expected[0] = expected[1] = '1';
    expected[18] = expected[19] = '0';
    EXPECT_EQ(d.setFile.read(4)->bytes(), expected);
    EXPECT_FALSE(canvas.hasPicture());
    EXPECT_TRUE(view.calls.isEmpty());
}

struct SendingCase;
void PrintTo(const SendingCase &c, std::ostream *os);

struct SendingCase {
    const char *name;
    desk::SendingSteps::Start start;
    bool keepPicture;
    bool readable;
    int startpos; // where the page is drawn from
    int dot; // the picture dot afterwards
};

void PrintTo(const SendingCase &c, std::ostream *os)
{
    *os << c.name;
}

class DrawForSending : public PageDesk, public ::testing::WithParamInterface<SendingCase>
{
};

// Coming from page 1 with GREEN loaded and the walk past the end of the text (so no text covers
// the picture); page 2 names BLUE, and the page-start table has no page 2.
TEST_P(DrawForSending, FollowsItsSteps)
{
    const SendingCase &c = GetParam();
    desk::PageDesk &d = openDesk();
    ASSERT_TRUE(d.load(1, folder, view, {}));
    d.walk.startpos = 7;
    d.starttab.setPageStart(2, 0);
    if (!c.readable)
        d.setFile.close();
    desk::PageParams session = view.pageParams();
    session.mode = c.start == desk::SendingSteps::Start::Table ? layout::LayoutMode::Automatic
                                                               : layout::LayoutMode::Manual;
    desk::SendingSteps steps;
    steps.start = c.start;
    steps.keepPicture = c.keepPicture;
    const desk::PageControls before = mainControls();
    const desk::PageControls shown = d.drawForSending(2, folder, session, before, steps);
    // A record that was not read leaves the controls as they went in, here with origin "1 ".
    EXPECT_EQ(shown.xorg, c.readable ? QStringLiteral("2 ") : before.xorg);
    EXPECT_EQ(pictureDot(), c.dot);
    // Nothing advances in these cases: past the end the walk stays at 7, and a table start of 0
    // leaves it at 0.
    EXPECT_EQ(d.walk.startpos, c.startpos);
}

INSTANTIATE_TEST_SUITE_P(, DrawForSending,
    ::testing::Values(
        SendingCase { "FromTheWalk", desk::SendingSteps::Start::Walk, false, true, 7, kBlue },
        SendingCase { "FromTheTable", desk::SendingSteps::Start::Table, false, true, 0, kBlue },
        // RENDERFRAMEPAGE: the canvas keeps what it holds.
        SendingCase { "OverThePicture", desk::SendingSteps::Start::Walk, true, true, 7, kGreen },
        // A record that cannot be read: LOADPAGE loads the picture of the record in hand, the
        // page loader leaves none.
        SendingCase {
            "UnreadableFromTheWalk", desk::SendingSteps::Start::Walk, false, false, 7, kGreen },
        SendingCase {
            "UnreadableFromTheTable", desk::SendingSteps::Start::Table, false, false, 0, 0 }),
    [](const auto &info) { return std::string(info.param.name); });

// The send's way back to page 1: the automatic layout takes page 1's table entry, the manual
// layout steps one page back from where the walk stands when the number went down.
TEST_F(PageDesk, WalkBackToTheFirstPage)
{
    desk::PageDesk &d = openDesk();
    desk::PageParams params = view.pageParams();
    // Not the text's real start of 1, so ending at 2 can only come from the table.
    d.starttab.setPageStart(1, 2);
    params.mode = layout::LayoutMode::Automatic;
    d.walk.startpos = 6;
    d.walkBackToFirstPage(3, params);
    EXPECT_EQ(d.walk.startpos, 2);
    params.mode = layout::LayoutMode::Manual;
    d.walk.startpos = 6;
    d.walk.endFlag = true;
    d.walk.endpage = 2;
    // From 6 back over the four separator characters and A to 1; the step also clears the end
    // flag.
    d.walkBackToFirstPage(3, params);
    EXPECT_EQ(d.walk.startpos, 1);
    EXPECT_FALSE(d.walk.endFlag);
    d.walk.endFlag = true;
    d.walkBackToFirstPage(1, params);
    EXPECT_TRUE(d.walk.endFlag) << "no step when the number did not go down";
}

// The automatic sender's page loader draws page 1 from the start also when the page number did
// not move; the main window's draws nothing then.
TEST_F(PageDesk, PageOneFromTheStartIsAnOption)
{
    for (const bool fromStart : { false, true }) {
        desk::DeskOptions options;
        options.pageOneFromStart = fromStart;
        desk::PageDesk &d = openDesk(options);
        d.walk.startpos = 6;
        // From page 1 to page 1. Whether anything was drawn shows in recoloured and in the walk,
        // which goes back to 1 or stays at 6.
        const layout::LoadedPageDrawing drawn = d.drawAfterMove(1, 1, view.pageParams());
        EXPECT_EQ(drawn.recoloured, fromStart);
        EXPECT_EQ(d.walk.startpos, fromStart ? 1 : 6);
        d.setFile.close();
    }
}

TEST_F(PageDesk, TheBackgroundOptionColoursTheCanvas)
{
    desk::DeskOptions options;
    options.background = 0x606060;
    openDesk(options);
    // No page is drawn: opening the desk is enough to give the canvas the colour that cls() then
    // fills with. Its three bytes are equal, so byte order plays no part.
    canvas.cls();
    EXPECT_EQ(canvas.point(0, 0), 0x606060);
}

} // namespace
