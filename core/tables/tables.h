#pragma once
// The fixed lists of the main program and of the automatic sender: board types, display modes,
// speeds and scan boards. Only the index of an entry is stored (play file, page record) or sent;
// the texts are shown as they stand. Every copy of these texts lives here.
#include <QString>
#include <QStringList>
#include <optional>

namespace tables
{

// Board types of the main program (its list `Combo3`); index = board type, play-file line 1.
inline constexpr const char *kBoardTypes[] = {
    "彩色多行 /0",
    "單色多行 /1",
    "彩色一行 /2",
    "單色一行 /3",
    "單色類2行/4",
    "彩色類2行/5",
    "單色24點陣6",
    "彩色24點陣7",
    "單色32點陣8",
    "彩色32點陣9",
    "全彩RBG/10",
};

// Display-mode list A (`MULTIMODES`: multi-line and full-colour boards).
inline constexpr const char *kModeListA[] = {
    "左進顯示",
    "百葉窗式",
    "直接顯示",
    "右刷顯示",
    "下刷顯示",
    "上滾顯示",
    "帶標体上滾/反白",
    "中開消失",
    "上清消失",
    "閃爍顯示",
    "時鐘顯示",
    "下左移/靜止",
    "中合顯示",
    "右進顯示",
    "左刷顯示",
    "上左移/FLASH動畫",
};

// Display-mode list B (`LINEMODES`: one-line, two-line, 24-dot and 32-dot boards). Entry 10
// is written with 鍾, not the 鐘 of list A: that is how the list has always read.
inline constexpr const char *kModeListB[] = {
    "左移顯示",
    "右移顯示",
    "直接顯示",
    "3色閃動/左移",
    "下刷顯示",
    "上滾顯示",
    "反白閃",
    "中開消失",
    "上清消失",
    "閃爍顯示",
    "時鍾顯示",
    "靜止(長延時)",
    "中合顯示",
    "百葉窗式",
    "快速顯示/下左移",
    "動畫效果",
};

// Speed list (`Combo2`): index = 4 * (speed - 1) + delay step; stored in page-record byte 1
// and sent as the high half of the mode byte.
inline constexpr const char *kSpeeds[] = {
    "1速0秒(快)",
    "1速2秒",
    "1速4秒",
    "1速8秒",
    "2速0秒",
    "2速2秒",
    "2速4秒",
    "2速16秒",
    "3速0秒",
    "3速2秒",
    "3速4秒",
    "3速32秒",
    "4速0秒(慢)",
    "4速2秒",
    "4速4秒/3色2s",
    "4速64秒/寬体2S",
};

// Scan board types (the settings window's `Combo3`); index = play-file line 44.
inline constexpr const char *kScanBoards[] = {
    "S16",
    "S8",
    "S4U2",
    "S4U4",
    "S8U2",
    "S4U2*2",
    "S4D2",
    "S4D4",
    "S1U4",
    "S1D4",
    "S1U8",
    "S1D8",
    "S4",
    "S16D",
    "S8D2",
    "S4NO138D",
    "S4NO138U",
    "LED_B1",
    "LED_B2",
    "LED_B3",
    "LED_B4",
    "LED_B5",
};

// The automatic sender's own English lists: board types 0..9 (it has no type 10), speeds and
// the two display-mode lists, with the same indexes as above.
inline constexpr const char *kSenderBoardTypes[] = {
    "COLOR  ROWS /0",
    "RED    ROWS /1",
    "COLOR  1ROW /2",
    "RED    1ROW /3",
    "RED    2ROW /4",
    "COLOR  2ROW /5",
    "RED   24DOT /6",
    "COLOR 24DOT /7",
    "RED   32DOT /8",
    "COLOR 32DOT /9",
};

inline constexpr const char *kSenderSpeeds[] = {
    "1SPEED/0S(FAST)0",
    "1SPEED/2S/1",
    "1SPEED/4S/2",
    "1SPEED/8S/3",
    "2SPEED/0S/4",
    "2SPEED/2S/5",
    "2SPEED/4S/6",
    "2SPEED/8S/7",
    "3SPEED/0S/8",
    "3SPEED/2S/9",
    "3SPEED/4S/A",
    "3SPEED/8S/B",
    "4SPEED/0S/(SLOW)C",
    "4SPEED/2S/D",
    "4SPEED/4S/E/3COLOR",
    "4SPEED/8S/F/BIG",
};

// Entry 10 of list A ends in a blank.
inline constexpr const char *kSenderModeListA[] = {
    "RUN_LEFT",
    "WINDOW",
    "JUMP",
    "SCAN_RIGHT",
    "SCAN_DOWN",
    "ROTATE_UP",
    "REVERSE_FLASH/STOP&UP",
    "WIPE_OPEN",
    "WIPE_UP",
    "FLASH",
    "TIME ",
    "STILL",
    "COVER",
    "RUN_RIGHT",
    "SCAN_LEFT",
    "FAST",
};

inline constexpr const char *kSenderModeListB[] = {
    "SHIFT_LEFT",
    "SHIFT_RIGHT",
    "JUMP",
    "RGY_FLASH",
    "SCAN_DOWN",
    "ROTATE_UP",
    "REVERSE_FLASH",
    "WIPE_OPEN",
    "WIPE_UP",
    "FLASH",
    "TIME",
    "STILL",
    "COVER",
    "WINDOW",
    "FAST",
    "ANIMATION",
};

QStringList boardTypes();
QStringList modeListA();
QStringList modeListB();
QStringList speeds();
QStringList scanBoards();
QStringList senderBoardTypes();
QStringList senderSpeeds();
QStringList senderModeListA();
QStringList senderModeListB();

inline constexpr int kBoardTypeCount = 11; // 0..10
inline constexpr int kSenderBoardTypeCount = 10; // 0..9
inline constexpr int kModeCount = 16;
inline constexpr int kSpeedCount = 16;
inline constexpr int kScanBoardCount = 22;

enum class ModeList { A, B };

// Which display-mode list a board type offers: A for 0, 1 and 10, B for 2 to 9; nothing for
// any other value (no board type chosen), where the list is left as it is.
std::optional<ModeList> modeListForBoardType(int boardType);
// The 16 texts of a mode list, the main program's or the automatic sender's.
QStringList modeTexts(ModeList list);
QStringList senderModeTexts(ModeList list);

// Colour planes a page of the board type carries: 1 for the one-colour boards 1, 3, 4, 6 and 8,
// 2 for the red/green boards 0, 2, 5, 7 and 9, 3 for the full-colour board 10. Nothing outside
// 0..10: the users of this count each have their own value for "no board type chosen".
std::optional<int> colourPlanes(int boardType);

} // namespace tables
