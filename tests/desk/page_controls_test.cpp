#include "core/desk/page_controls.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using desk::PageControls;
using pagerec::PageRecord;

// The main window's lists: 16 display modes, 10 speeds.
PageControls controls(int mode, int speed, const QString &xorg, const QString &bands)
{
    PageControls c;
    c.modeIndex = mode;
    c.modeCount = 16;
    c.speedIndex = speed;
    c.speedCount = 10;
    c.xorg = xorg;
    c.yorg = c.xgap = c.ygap = QStringLiteral("0 ");
    c.bands = bands;
    return c;
}

// 30 bytes: mode, speed, "CLR     ", then the four two-byte boxes and the bands.
PageRecord record(const QByteArray &head, const QByteArray &xorg, const QByteArray &bands)
{
    QByteArray bytes = head + "CLR     " + xorg + "0 0 0 " + bands;
    bytes.append(pagerec::kRecordSize - bytes.size(), '\0');
    return PageRecord::fromBytes(bytes);
}

struct TakeCase {
    const char *name;
    PageControls before;
    PageRecord record;
    PageControls after;
    PageRecord written; // the record buffer afterwards
    bool writes;
};

void PrintTo(const TakeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShowInControls : public ::testing::TestWithParam<TakeCase>
{
};

TEST_P(ShowInControls, LeavesTheControlsAndTheRecordAsTheirHandlersDo)
{
    const TakeCase &c = GetParam();
    const desk::RecordInControls r = desk::showInControls(c.before, c.record);
    EXPECT_EQ(r.controls.modeIndex, c.after.modeIndex);
    EXPECT_EQ(r.controls.speedIndex, c.after.speedIndex);
    EXPECT_EQ(r.controls.xorg, c.after.xorg);
    EXPECT_EQ(r.controls.bands, c.after.bands);
    EXPECT_EQ(r.record.bytes().toHex(' '), c.written.bytes().toHex(' '));
    EXPECT_EQ(r.written, c.writes);
}

INSTANTIATE_TEST_SUITE_P(, ShowInControls,
    ::testing::Values(
        // The lists' click handlers run for every selection, so the record is written back
        // even when nothing changes in it.
        TakeCase { "SameRecordAgain", controls(2, 1, "0 ", "00"), record("21", "0 ", "00"),
            controls(2, 1, "0 ", "00"), record("21", "0 ", "00"), true },
        TakeCase { "AnotherPage", controls(2, 1, "0 ", "00"), record("53", "4 ", "12"),
            controls(5, 3, "4 ", "12"), record("53", "4 ", "12"), true },
        // Never written: both lists show index 1 and store it; the emptied boxes store
        // nothing; the blank bands become "00".
        TakeCase { "NeverWritten", controls(5, 3, "4 ", "12"), PageRecord(),
            [] {
                PageControls c = controls(1, 1, "", "00");
                c.yorg = c.xgap = c.ygap = QString();
                return c;
            }(),
            [] {
                QByteArray b(30, '\0');
                b[0] = b[1] = '1';
                b[18] = b[19] = '0';
                return PageRecord::fromBytes(b);
            }(),
            true },
        TakeCase { "BlankBands", controls(2, 1, "0 ", "00"), record("21", "0 ", "  "),
            controls(2, 1, "0 ", "00"), record("21", "0 ", "00"), true },
        // An index the list does not have is refused: the selection stays, nothing is stored.
        TakeCase { "ModeBeyondTheList", controls(2, 1, "0 ", "00"), record("@1", "0 ", "00"),
            controls(2, 1, "0 ", "00"), record("@1", "0 ", "00"), true },
        // Index -1 selects nothing; its handler then stores nothing.
        TakeCase { "ModeMinusOne", controls(2, 1, "0 ", "00"), record("/:", "0 ", "00"),
            controls(-1, 1, "0 ", "00"), record("/:", "0 ", "00"), false },
        // A box stores its text only when the text changes: "5" then goes in as "5 ".
        TakeCase { "ChangedBoxStoresItsText", controls(-1, 1, "0 ", "00"),
            record("/:", QByteArray("5\0", 2), "00"), controls(-1, 1, "5", "00"),
            record("/:", "5 ", "00"), true },
        TakeCase { "UnchangedBoxStoresNothing", controls(-1, 1, "5", "00"),
            record("/:", QByteArray("5\0", 2), "00"), controls(-1, 1, "5", "00"),
            record("/:", QByteArray("5\0", 2), "00"), false }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WithControls, TheDrawingTakesTheOriginGapsAndBandsTheControlsShow)
{
    desk::PageParams session;
    session.draw.geometry = layout::PageGeometry::fromTexts(
        QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"));
    session.bands.text = QStringLiteral("33");
    session.mode = layout::LayoutMode::Automatic;
    PageControls c = controls(1, 1, QStringLiteral("4 "), QStringLiteral("12"));
    c.ygap = QStringLiteral("-1");
    const desk::PageParams p = desk::withControls(session, c);
    EXPECT_TRUE(p.draw.geometry == (layout::PageGeometry { 4, 0, 0, -1 }));
    EXPECT_EQ(p.bands.text, QStringLiteral("12"));
    EXPECT_EQ(p.mode, layout::LayoutMode::Automatic);
}

} // namespace
