#pragma once
// The play file (*.RGY): 63 lines of settings text in the system code page, each ended by
// CR LF, known only by their line numbers. Lines 1-22 are the main block (CONFIG1), lines
// 23-63 the settings block (CONFIG2: the settings window's 40 values, then HP). As written it
// ends with one more CR LF, an empty line 64; readers take lines 1-63 and ignore the rest.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace playfile
{

inline constexpr int kLineCount = 63;
inline constexpr int kMainBlockLines = 22;
inline constexpr int kSettingsBlockLines = kLineCount - kMainBlockLines;

// Line numbers. The main block by what the line holds; the settings block by the settings
// window's control that holds the value.
namespace line
{
inline constexpr int BoardType = 1;
inline constexpr int SignLength = 2;
inline constexpr int SignHeight = 3;
inline constexpr int PortNumber = 4;
inline constexpr int CurrentPage = 5;
inline constexpr int Address = 6;
inline constexpr int ClockLanguage = 7;
inline constexpr int ClockHours = 8;
inline constexpr int TextFile = 9;
inline constexpr int PortSettings = 10;
inline constexpr int MinRed = 11;
inline constexpr int MinGreen = 12;
inline constexpr int MinBlue = 13;
inline constexpr int TimingTable = 14;
inline constexpr int SharePath = 15;
inline constexpr int AutoConnect = 16;
inline constexpr int ExtraX = 17;
inline constexpr int ExtraY = 18;
inline constexpr int RedGreenSwap = 19;
inline constexpr int InverseColours = 20;
inline constexpr int Protocol = 21;
inline constexpr int ClockValue = 22;

inline constexpr int CSYS = 23;
inline constexpr int HCYS = 24;
inline constexpr int LinkType = 25; // the option buttons dnck / ytck
inline constexpr int Text3 = 26;
inline constexpr int ZKLX = 27;
inline constexpr int ZKYS = 28;
inline constexpr int XQD = 29;
inline constexpr int N20X = 30;
inline constexpr int N20Y = 31;
inline constexpr int N09X = 32;
inline constexpr int N09Y = 33;
inline constexpr int YUEX = 34;
inline constexpr int YUEY = 35;
inline constexpr int RIX = 36;
inline constexpr int RIY = 37;
inline constexpr int XQX = 38;
inline constexpr int XQY = 39;
inline constexpr int SFX = 40;
inline constexpr int SFY = 41;
inline constexpr int MIAOX = 42;
inline constexpr int MIAOY = 43;
inline constexpr int ScanBoard = 44; // the settings window's list Combo3
inline constexpr int XZY = 45;
inline constexpr int GDSG = 46;
inline constexpr int ZYYS = 47;
inline constexpr int XSYS = 48;
inline constexpr int D0D7 = 49;
inline constexpr int JZCPU = 50;
inline constexpr int bak1 = 51;
inline constexpr int bak2 = 52;
inline constexpr int FYQX0 = 53;
inline constexpr int FYQY0 = 54;
inline constexpr int FYQX1 = 55;
inline constexpr int FYQY1 = 56;
inline constexpr int ZXQX0 = 57;
inline constexpr int ZXQY0 = 58;
inline constexpr int ZXQX1 = 59;
inline constexpr int ZXQY1 = 60;
inline constexpr int LEDX = 61;
inline constexpr int LEDY = 62;
inline constexpr int HP = 63;
} // namespace line

// The value a missing line takes, for lines 1..63; nothing for the lines without one (1-10,
// 15, 16) and for numbers outside 1..63.
std::optional<QString> lineDefault(int lineNumber);

// Lines 1..63, element i holding line i + 1; nothing for a line that is not there.
using Lines = std::array<std::optional<QString>, kLineCount>;

// The lines of a play file's bytes, decoded from the system code page. A line ends at CR LF,
// a lone LF or a lone CR; a last line without an end counts; lines past the end of the bytes
// are not there; anything after line 63 is ignored.
Lines parseLines(const QByteArray &bytes);

struct ReadResult {
    bool opened = false;
    QString error; // why the file could not be read, when it could not
    Lines lines; // as the file holds them; none when the file could not be read
};
ReadResult readLines(const QString &path);

// The values the reader applies: a line's text, or for a missing line its default. A missing
// line without a default is left out, so that its control keeps its value rather than taking
// the text of the line before it. A sign length or height that its box cannot hold
// (signSizeReadable) is left out as well. Line 63 (HP) empty or missing is "0".
Lines readerValues(const Lines &lines);

// readerValues(readLines(path).lines).
Lines readPlayFile(const QString &path);

// A block as the program holds it: every line followed by CR LF. CONFIG1 is the block of the
// 22 main-block values, CONFIG2 the block of the 41 settings-block values.
QString blockText(const QStringList &lines);
// CONFIG1 and CONFIG2 as the reader leaves them: every line as read or defaulted. A main-block
// line left absent takes its line of `current` (22 lines, the block as the builder gives it
// from the controls now), which is the value its control kept. Every settings-block line has
// a value after a read.
QString mainBlockAfterRead(const Lines &values, const QStringList &current);
QString settingsBlockAfterRead(const Lines &values);
// The lines of a block again (CR LF, LF or CR ends a line).
QStringList blockLines(const QString &block);

// The file SAVEPLAY writes: CONFIG1, CONFIG2 and one more CR LF, in the system code page.
QByteArray playFileBytes(const QString &config1, const QString &config2);
// Writes it over `path` through a temporary file and a rename, so a failed save leaves the
// old play file whole. Returns false and sets `error` when the file could not be written.
bool savePlayFile(
    const QString &path, const QString &config1, const QString &config2, QString *error = nullptr);

// The play file CONFIG names in the program folder: a stored "\" separates folders and the
// name is matched without regard to letter case.
QString playFilePath(const QString &folder, const QString &config);

} // namespace playfile
