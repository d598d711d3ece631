/*
 * Checks the two steps between a settings text and the flags of a tty, with no device needed.
 * PortSettings::parse turns a text such as 9600,M,8,1 into rate, parity, data bits and stop bits,
 * or refuses it with a reason. serial::line::controlFlags merges such settings into the control
 * flags a tty already has, and settingsFromFlags reads them back. serial::line::mismatch then
 * compares what was asked for with what a device reports; an empty text means the difference is
 * acceptable.
 */
#include "core/serial/line_flags.h"
#include "core/serial/port_settings.h"

#include "tests/support/print_qstring.h"

#include <asm/termbits.h>
#include <gtest/gtest.h>

namespace
{

using serial::Parity;
using serial::PortSettings;

TEST(PortSettingsParse, TheSettingsStringsTheSendersUse)
{
    const struct {
        const char *text;
        int baud;
        Parity parity;
    } cases[] = {
        { "9600,M,8,1", 9600, Parity::Mark },
        { "9600,S,8,1", 9600, Parity::Space },
        { "19200,n,8,1", 19200, Parity::None },
        { "9600,M,8,1 ", 9600, Parity::Mark },
        { "28800,e,8,1", 28800, Parity::Even },
        { "115200,O,8,1", 115200, Parity::Odd },
        { " 2400 , s , 8 , 1", 2400, Parity::Space },
        { "9600,m,8,1", 9600, Parity::Mark },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PortSettings> s = PortSettings::parse(QString::fromLatin1(c.text));
        // An ASSERT and not an EXPECT, because the checks below dereference s and an empty
        // optional holds nothing to read.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->baud, c.baud);
        EXPECT_EQ(s->parity, c.parity);
        EXPECT_EQ(s->dataBits, 8);
        EXPECT_EQ(s->stopBits, 1);
    }
}

TEST(PortSettingsParse, RefusesWhatTheLineCannotCarry)
{
    for (const char *text :
        { "", "9600", "9600,M", "9600,M,8", "9600,M,8,1,1", "9600,X,8,1", "9600,MM,8,1",
            "9600,,8,1", "abc,N,8,1", "96OO,S,8,1", "9600.5,N,8,1", "-9600,N,8,1", "0,N,8,1",
            "10,N,8,1", "99999999,N,8,1", "9600,N,7,1", "9600,N,8,2", "9600,N,8,1.5" }) {
        SCOPED_TRACE(text);
        QString why;
        EXPECT_FALSE(PortSettings::parse(QString::fromLatin1(text), &why).has_value());
        // The reason pointer may be left out, as the other calls do, but when it is given a
        // refusal has to fill it.
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(PortSettingsParse, CanonicalText)
{
    EXPECT_EQ(PortSettings::parse("9600,m,8,1 ")->toString(), QStringLiteral("9600,M,8,1"));
}

TEST(LineFlags, ParityBitsOfEachLetter)
{
    const struct {
        Parity parity;
        quint32 bits;
    } cases[] = {
        { Parity::None, 0 },
        { Parity::Even, PARENB },
        { Parity::Odd, PARENB | PARODD },
        { Parity::Mark, PARENB | CMSPAR | PARODD },
        { Parity::Space, PARENB | CMSPAR },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.parity));
        PortSettings s;
        // Linux has no B constant for 28800, so this rate can only be set through BOTHER, which
        // the CBAUD check below expects.
        s.baud = 28800;
        s.parity = c.parity;
        // Start from a tty left with 7 data bits, 2 stop bits, odd parity, flow control.
        const quint32 old = B9600 | CS7 | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL;
        const quint32 f = serial::line::controlFlags(s, old);
        // Mark and Space are Odd and Even with CMSPAR added: the parity bit then stays at 1 or 0
        // instead of following the data.
        EXPECT_EQ(f & (PARENB | PARODD | CMSPAR), c.bits);
        EXPECT_EQ(f & CSIZE, quint32(CS8));
        EXPECT_EQ(f & (CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(f & CBAUD, quint32(BOTHER));
        EXPECT_EQ(f & (CREAD | CLOCAL), quint32(CREAD | CLOCAL));
        EXPECT_EQ(f & HUPCL, quint32(HUPCL)); // not the settings' to decide
        // BOTHER says only that the rate is held elsewhere, so the number goes in beside the flags
        // to complete the round trip.
        EXPECT_EQ(serial::line::settingsFromFlags(f, 28800), s);
    }
}

TEST(LineFlags, ADeviceThatDidNotTakeTheSettingsIsCaught)
{
    PortSettings mark = *PortSettings::parse("9600,M,8,1");
    // A UART driver without stick parity drops CMSPAR and keeps odd parity.
    const PortSettings odd = serial::line::settingsFromFlags(PARENB | PARODD | CS8, 9600);
    EXPECT_FALSE(serial::line::mismatch(mark, odd, false).isEmpty());
    // A pseudo-terminal has no parity on its line; that is no failure there.
    const PortSettings none = serial::line::settingsFromFlags(CS8 | PARODD | CMSPAR, 9600);
    // PARODD and CMSPAR mean nothing without PARENB; if they were read as Mark, the check after
    // this one would find no mismatch.
    EXPECT_TRUE(serial::line::mismatch(mark, none, true).isEmpty());
    EXPECT_FALSE(serial::line::mismatch(mark, none, false).isEmpty());

    // A baud rate the divider reaches within 2 % is taken; one further off, or clamped, not.
    PortSettings reported = mark;
    // 9700 is about 1.04 % above 9600 and passes; 9000 is 6.25 % below and does not.
    reported.baud = 9700;
    EXPECT_TRUE(serial::line::mismatch(mark, reported, false).isEmpty());
    reported.baud = 9000;
    EXPECT_FALSE(serial::line::mismatch(mark, reported, false).isEmpty());
    // The pseudo-terminal flag excuses the missing parity, but not a wrong rate or, below, a wrong
    // number of data bits.
    EXPECT_FALSE(serial::line::mismatch(mark, reported, true).isEmpty());

    reported = mark;
    reported.dataBits = 7;
    EXPECT_FALSE(serial::line::mismatch(mark, reported, true).isEmpty());
}

} // namespace
