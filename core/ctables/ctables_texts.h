#pragma once
// Texts of the settings window's controller tables (digit codes, segment table, controller
// timing table), byte for byte as the operators know them, and the refusals that keep a table
// that cannot be sent as written off the line.
#include <QString>

namespace texts
{

// Digit codes.
inline const QString readBackNone = QStringLiteral("無返回!");
inline const QString rangePrompt = QStringLiteral("輸入LED屏號(開始~結束號);");
inline const QString rangeTitle = QStringLiteral("選屏號");
inline const QString rangeDefault = QStringLiteral("001~004");

// Segment table.
inline const QString segmentSending = QStringLiteral("發送分段表數據...");
inline const QString segmentClearQuestion = QStringLiteral("要清空定時表內數據? ");
inline const QString segmentOpenTitle = QStringLiteral("打開分段表文件:FD.PLY");
inline const QString segmentOpenFilter = QStringLiteral("分段表文件(*.ply)|*.ply|(*.*)|*.*");
inline const QString segmentOpenPreset = QStringLiteral("fd.ply "); // after PPATH
inline const QString segmentSaveTitle = QStringLiteral("SAVE .PLY/SAVE .PLY NAME:FD.PLY");
inline const QString segmentSaveFilter = QStringLiteral("分段表文件(*.PLY)|*.PLY");
inline const QString segmentFile = QStringLiteral("FD.PLY");

// Controller timing table.
inline const QString timingOffNote = QStringLiteral("設置LED為不定時狀態");
inline const QString timingClearQuestion = QStringLiteral("要清空定時表?");
inline const QString timingOpenTitle = QStringLiteral("打開定時文件");
inline const QString timingOpenFilter = QStringLiteral("Timing (*.ply)|*.ply|(*.*)|*.*");
inline const QString timingOpenPreset = QStringLiteral("time.ply "); // after PPATH
inline const QString timingSaveTitle = QStringLiteral("SAVE .PLY/SAVE .PLY");
inline const QString ledTimingSaveFilter = QStringLiteral("TEXT FILES(*.PLY)|*.PLY");
inline const QString timingFile = QStringLiteral("TIMER.PLY");
inline const QString tableExtension = QStringLiteral("PLY");

// Add a line to the controller timing table: three input boxes.
inline const QString weekdayPrompt = QStringLiteral("輸入星期(0=全部) : [0],1,2,3,4,5,6,7 ");
inline const QString weekdayTitle = QStringLiteral("選擇星期");
inline const QString weekdayDefault = QStringLiteral("0");
inline const QString timePrompt = QStringLiteral("輸入時間(24小時制),00:00--23:59");
inline const QString timeTitle = QStringLiteral("信息開始顯示的時間");
inline const QString timeDefault = QStringLiteral("24:00");
inline const QString pagesPrompt
    = QStringLiteral("輸入信息幕範圍(3位) : 開始~結束, 注:結束-開始幕>=0 !\r\n"
                     "幕號 在001~255有效\r\n"
                     "如果第一行定時幕號=000 將顯示全部信息,=XXX將關屏 ");
inline const QString pagesTitle = QStringLiteral("幕號間(START-END);START<END ");
inline const QString pagesDefault = QStringLiteral("001-002");

// Refusals: a table that holds a value giving no byte is not sent at all, so the controller
// keeps its old table rather than one with bytes nobody wrote. %1 is the line of the box (in
// refuseDigitChar the character of SM), %2 the character of the line or the page field.
inline const QString refuseDigitChar = QStringLiteral("第%1個字符不是單字節字符,不能發送!");
inline const QString refuseRange = QStringLiteral("屏號範圍應為000~255,開始號不大於結束號!");
inline const QString refuseSegmentCount = QStringLiteral("段數不對,不能發送!");
inline const QString refusePageAbove255 = QStringLiteral("第%1行%2大於255,請選>256,不能發送!");
inline const QString refusePageField = QStringLiteral("第%1行%2不對,不能發送!");
inline const QString startPageField = QStringLiteral("開始幕號");
inline const QString endPageField = QStringLiteral("結束幕號");
inline const QString refuseShortLine = QStringLiteral("第%1行不足17個字符,不能發送!");
inline const QString refuseTimingChar = QStringLiteral("第%1行第%2個字符不對,不能發送!");

} // namespace texts
