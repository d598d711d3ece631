#pragma once
// The session: the sign, the line to its controllers, the colour thresholds, the options of
// what the sign shows and the settings window's block, as the play file holds them. A program
// has one: the play-file reader fills it, the windows show it and change it (a box's change
// handler writes its value here), and every sender, drawing and block encoder reads it here.
//
// Where the play file gives a value back exactly as the operator typed it ("0240", "2*33", a
// port setting as typed), the session keeps that text beside the typed value, so a file read
// and written again keeps its bytes.
#include "core/blocks/texts.h"
#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/texts.h"

#include <QString>

namespace session
{

// What a number box holds: the text as typed, which the play file and the box keep byte for
// byte, and the number every reader takes from it, its leading number (0 when there is none:
// "2*33" is 2, "" is 0), taken once, when the text is set.
class BoxText
{
public:
    BoxText() = default;
    // Implicit: a text is what a box is given.
    BoxText(const QString &text);

    const QString &text() const { return m_text; }
    double value() const { return m_value; }
    bool operator==(const BoxText &o) const { return m_text == o.m_text; }
    bool operator!=(const BoxText &o) const { return !(*this == o); }

private:
    QString m_text;
    double m_value = 0;
};

// The sign: its size, board type and scan board, and the second, text-only sign of
// synchronised play.
struct Sign {
    // Play-file lines 2 and 3, the size boxes' texts as typed.
    QString TextLEN = QStringLiteral("1024");
    QString TextWID = QStringLiteral("008");
    // The numbers the senders and the drawing take: length / 8, a fraction when the length is
    // no multiple of 8, and the height in dots. They keep their values while a box is empty.
    double scrlen = 0;
    double scrwid = 0;
    int boardType = -1; // line 1: the main window's board-type list, 0..10; -1 none chosen
    int scanBoard = -1; // line 44: the settings window's scan-board list, 0..21; -1 none
    BoxText HP = QStringLiteral("0"); // line 63: the second sign's length; 0 when there is none
};

// The line to the controllers: the port, the address and the protocol, and the port settings
// as the texts COMSET, CHECK and DRUX give them.
class Link
{
public:
    QString COMK = QStringLiteral("COM1"); // "COM" & play-file line 4 as it stands
    int portNumber = 1; // the port the main window sends on (1 = COM1)
    QString PH = QStringLiteral("000"); // the address box as typed; "號+" and "-屏" count from it
    double COD = 0; // line 6: the screen address; the settings window's continuous read moves it
    bool XY = false; // line 21: the 55AA protocol, whose frames carry the preamble

    // Line 10: the baud text, a comma and the parity letter, kept as typed and as the baud and
    // parity menus leave them.
    const QString &COMSET() const { return m_COMSET; }
    const QString &CHECK() const { return m_CHECK; }
    const QString &DRUX() const { return m_DRUX; }
    void setCOMSET(const QString &text);
    void setCHECK(const QString &text);
    void setDRUX(const QString &text);
    frame::LinkTexts texts() const { return { m_COMSET, m_CHECK, m_DRUX }; }

    // The port settings the texts give, parsed when a text is set, not at every send.
    const frame::LineSettings &lineSettings() const { return m_line; }
    // The controller frame's link on port `port` (the settings window sends on a port of its
    // own); the preamble with the 55AA protocol or when the block always carries it.
    frame::Link controllerLink(
        const QString &programFolder, int port, bool forcePreamble = false) const;

private:
    void parse();
    QString m_COMSET;
    QString m_CHECK;
    QString m_DRUX;
    frame::LineSettings m_line = frame::lineSettings({ QString(), QString(), QString() });
};

// The colour thresholds, play-file lines 11 to 13: a dot lights a plane when its part is
// greater than the plane's minimum.
struct Thresholds {
    BoxText min_r, min_g, min_b;
};

// What the sign shows and how the main window offers it.
struct Options {
    double clocklang = 0; // line 7: 0 Chinese, any other number English
    double clock12 = 0; // line 8: 0 the 24-hour clock, any other number the 12-hour one
    bool timingTableOffered = false; // line 14, menu FSDS: the controller timing table download
    bool autoConnect = false; // line 16, menu ZDQD
    BoxText add_x, add_y; // lines 17 and 18: extra layout dots
    int swap_flag = 0; // line 19: red and green swapped
    int inv_flag = 0; // line 20: every page byte sent inverted
    BoxText Text2 = QStringLiteral("0"); // line 22: byte 15 of the clock block
    // Not in the play file: they hold for the whole run, whichever play file is read.
    bool automaticLayout = true; // menu ZDPB: the automatic page layout, else the manual one
    bool turned = false; // menu zdzi "[倒字]": each character in its font's vertical variant
};

// The settings window's block, play-file lines 23 to 62 (line 44 is the sign's scan board),
// each named after its box. Until a play file sets them they hold the window's design texts.
struct Settings {
    BoxText CSYS = QStringLiteral("100"); // delay after each page, ms
    BoxText HCYS = QStringLiteral("400"); // wait for the controller reply, ms
    bool dnck = true; // line 25: "DNCK" (電腦口) or "YTCK" (網絡|無線)
    BoxText Text3 = texts::fontHint; // the clock font file's path
    BoxText ZKLX = QStringLiteral("16"); // clock font code
    BoxText ZKYS = QStringLiteral("1"); // pause count per byte of the font download
    BoxText XQD = QStringLiteral("000"); // X offset of every clock field
    BoxText N20X = QStringLiteral("000"), N20Y = QStringLiteral("000");
    BoxText N09X = QStringLiteral("002"), N09Y = QStringLiteral("000");
    BoxText YUEX = QStringLiteral("006"), YUEY = QStringLiteral("000");
    BoxText RIX = QStringLiteral("010"), RIY = QStringLiteral("000");
    BoxText XQX = QStringLiteral("015"), XQY = QStringLiteral("000");
    BoxText SFX = QStringLiteral("022"), SFY = QStringLiteral("000");
    BoxText MIAOX = QStringLiteral("027"), MIAOY = QStringLiteral("000");
    BoxText XZY = QStringLiteral("016");
    BoxText GDSG = QStringLiteral("016");
    BoxText ZYYS = QStringLiteral("010");
    BoxText XSYS = QStringLiteral("001");
    BoxText D0D7 = QStringLiteral("0");
    BoxText JZCPU = QStringLiteral("0");
    BoxText bak1; // flash-erase wait, 100 ms
    BoxText bak2; // flash-write wait per 128 KB block, s
    BoxText FYQX0 = QStringLiteral("001"), FYQY0 = QStringLiteral("017");
    BoxText FYQX1 = QStringLiteral("008"), FYQY1 = QStringLiteral("032");
    BoxText ZXQX0 = QStringLiteral("009"), ZXQY0 = QStringLiteral("017");
    BoxText ZXQX1 = QStringLiteral("030"), ZXQY1 = QStringLiteral("032");
    BoxText LEDX = QStringLiteral("0240"), LEDY = QStringLiteral("032");
};

struct Session {
    Sign sign;
    Link link;
    Thresholds thresholds;
    Options options;
    Settings settings;
    // The current text: line 9 as the label PLAY shows it ("FILE:" & stem) and the stem the
    // text files are named by. They part when a line of under five characters leaves the stem
    // as it was, and while the play-list window renames a text.
    QString PLAY = texts::stemPrefix + QLatin1Char('\\') + texts::defaultStem;
    QString textname;
    QString page = QStringLiteral("8888"); // line 5: the page box's text
    QString sharepath; // line 15: the share folder of the network hand-over

    // What the page encoders take of it: board type, sign size, thresholds, inverse and swap.
    encode::EncodeParams encodeParams() const;
};

} // namespace session
