#include "core/session/session.h"

#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace serial
{
inline void PrintTo(const PortSettings &s, std::ostream *os)
{
    *os << s.toString().toStdString();
}
} // namespace serial

namespace
{

using serial::Parity;
using serial::PortSettings;

// The link's texts as the reader, the baud and parity menus or the start-up leave them, one
// setter after another, and the line settings every frame is then built from.
struct LinkCase {
    const char *name;
    const char *comset;
    const char *check;
    const char *drux;
    std::optional<PortSettings> address;
    bool switches;
    std::optional<PortSettings> data;
};

class LinkTexts : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(LinkTexts, GiveTheLineSettingsOnceSet)
{
    const LinkCase &c = GetParam();
    session::Link link;
    link.setCOMSET(QString::fromLatin1(c.comset));
    link.setCHECK(QString::fromLatin1(c.check));
    link.setDRUX(QString::fromLatin1(c.drux));
    EXPECT_EQ(link.COMSET(), QString::fromLatin1(c.comset));
    EXPECT_EQ(link.lineSettings().addressSettings, c.address);
    EXPECT_EQ(link.lineSettings().switchesParity, c.switches);
    EXPECT_EQ(link.lineSettings().dataSettings, c.data);
}

const PortSettings kMark9600 { 9600, Parity::Mark, 8, 1 };
const PortSettings kSpace9600 { 9600, Parity::Space, 8, 1 };

INSTANTIATE_TEST_SUITE_P(, LinkTexts,
    ::testing::Values(
        LinkCase { "MarkThenSpace", "9600,M", "M", "9600", kMark9600, true, kSpace9600 },
        LinkCase { "LowerCaseMark", "9600,m", "m", "9600", kMark9600, true, kSpace9600 },
        // No switch: the whole frame goes with COMSET's letter.
        LinkCase { "NoParity", "19200,n", "n", "19200", PortSettings { 19200, Parity::None, 8, 1 },
            false, std::nullopt },
        LinkCase { "Even", "4800,E", "E", "4800", PortSettings { 4800, Parity::Even, 8, 1 }, false,
            std::nullopt },
        // The baud menu has taken a new DRUX while its parity question is still open: the
        // address byte keeps COMSET's rate, the data after the switch takes DRUX's.
        LinkCase { "BaudAfterComset", "9600,M", "M", "19200", kMark9600, true,
            PortSettings { 19200, Parity::Space, 8, 1 } },
        // Texts the line cannot carry give no settings; a send refuses them before its first
        // byte.
        LinkCase { "CommaFirst", ",E,M", "M", ",E", std::nullopt, true, std::nullopt },
        LinkCase { "Empty", "", "", "", std::nullopt, false, std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

// The frame's link takes the address, the protocol and the port as they stand when a sender
// asks for it, with the settings parsed when the texts were set.
TEST(Link, TheFrameLinkIsBuiltFromTheSessionAsItStands)
{
    session::Link link;
    link.setCOMSET(QStringLiteral("9600,M"));
    link.setCHECK(QStringLiteral("M"));
    link.setDRUX(QStringLiteral("9600"));
    link.COD = 7;
    link.portNumber = 3;
    frame::Link f = link.controllerLink(QStringLiteral("/sign/"), 4);
    EXPECT_EQ(f.style, frame::Link::Style::Controller);
    EXPECT_EQ(f.portNumber, 4);
    EXPECT_EQ(f.programFolder, QStringLiteral("/sign/"));
    EXPECT_EQ(f.address, 7);
    EXPECT_FALSE(f.preamble);
    EXPECT_EQ(f.addressSettings, kMark9600);
    EXPECT_TRUE(f.switchesParity);
    EXPECT_EQ(f.dataSettings, kSpace9600);

    link.XY = true;
    link.COD = 32;
    f = link.controllerLink(QString(), link.portNumber);
    EXPECT_TRUE(f.preamble);
    EXPECT_EQ(f.address, 32);
    EXPECT_EQ(f.portNumber, 3);
    // The clock-position block and the font download carry the preamble whatever XY says.
    link.XY = false;
    EXPECT_TRUE(link.controllerLink(QString(), 1, true).preamble);
}

// A number box's value is the number at its start, taken once; its text stays as typed.
TEST(BoxText, KeepsTheTextAndTakesItsLeadingNumber)
{
    const session::BoxText border = QStringLiteral("2*33");
    EXPECT_EQ(border.text(), QStringLiteral("2*33"));
    EXPECT_EQ(border.value(), 2);
    EXPECT_EQ(session::BoxText(QStringLiteral("016")).value(), 16);
    EXPECT_EQ(session::BoxText().value(), 0);
    EXPECT_NE(session::BoxText(QStringLiteral("016")), session::BoxText(QStringLiteral("16")));
}

} // namespace
