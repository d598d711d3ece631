#pragma once
// Texts of the PC timing table, the scheduled send and synchronised play, byte for byte as the
// operators know them.
#include <QString>
#include <QStringList>

namespace texts
{

// The hand-over between the timing run and the scheduled send (Form2.SEND, Form1.SEND).
inline const QString handOverSend = QStringLiteral("SEND...");
inline const QString handOverDone = QStringLiteral("OK!");

// The timing table's frame, its legend and its buttons.
inline const QString timingFrameCaption = QStringLiteral("電腦定時設置");
inline const QString timingFrameRunning = QStringLiteral("定時中...");
inline const QString timingFrameStopped = QStringLiteral("停止定時!");
inline const QString timingLegend
    = QStringLiteral(" ?_星期_時:分/長_高_LED類型/ *.RTF文件  / 開始~結束幕/屏編號");
inline const QString timingStartDesign = QStringLiteral("按下啟動");
inline const QString timingStart = QStringLiteral(" 按 下 啟 動");
inline const QString timingStop = QStringLiteral(" 按 下 停 止");
inline const QString timingStartTip = QStringLiteral("RUN/STOP TIMING");
inline const QString timingSampleCaption = QStringLiteral("增加1行");
inline const QString timingSampleTip = QStringLiteral("新建1行樣本 定時");
inline const QString timingHelpCaption = QStringLiteral("     HELP");
inline const QString timingSaveCaption = QStringLiteral("保存");
inline const QString timingSaveTip = QStringLiteral("另存為 (*.TIM)");
inline const QString timingLoadCaption = QStringLiteral("調入");
inline const QString timingLoadTip = QStringLiteral("調入(*.TIM) TIMING FILE");
inline const QString timingUnblockCaption = QStringLiteral("解除屏蔽");
inline const QString timingUnblockTip = QStringLiteral("將已發送后的 定時N變為可發送的 Y");

// The table the box holds at design time, and the one line the sample button leaves.
inline const QStringList timingDesignLines {
    QStringLiteral("Y_8_08:30/256_016_1/SEND    /001~002/01,02,03,"),
    QStringLiteral("Y_8_09:00/256_016_1/SEND    /003~003/00,"),
    QStringLiteral("Y_8_11:30/256_016_1/SEND    /004~006/04,05,"),
};
inline const QString timingSampleLine
    = QStringLiteral("Y_8_08:30/256_016_1/SEND0001/001~002/01,02,03,");

// The help message box: its title and its six lines, each followed by CR LF.
inline const QString timingHelpTitle = QStringLiteral("請閱讀!(注意書寫格式)");
inline const QStringList timingHelpLines {
    QStringLiteral("? 選Y/N ;Y=可以, N=屏蔽;"),
    QStringLiteral("8_08:00   星期=1~7,如星期=8 全部可以,08:00=時:分);"),
    QStringLiteral("256_016_1 256=屏長 016=屏高,1=顯示屏類型(0,1,2,3..9,10) ;  "),
    QStringLiteral(
        "SEND0001  *.RTF LED顯示文字(須<=8個字母文件名;如[SEND    ]=SEND.RTF(SEND.SET); "),
    QStringLiteral("001~002   顯示第001~002幕(非000,且001<=002 );  "),
    QStringLiteral("01,02,    多個LED屏號組,(00全部);  "),
};

// Unblock: the input box for the first line and the question whether the lines are due now.
inline const QString unblockPrompt = QStringLiteral("請輸入需開啟的開始定時行( >=1): ");
inline const QString unblockTitle = QStringLiteral("開啟被屏蔽的定時行");
inline const QString unblockDefault = QStringLiteral("1");
inline const QString unblockQuestion = QStringLiteral("允許發送所有LED信息(不用定時)?");
inline const QString unblockQuestionTitle = QStringLiteral("[YES]--改變定時表!");

// Save and load dialogs of the table; the titles hold the program folder between head and tail.
inline const QString timingSaveFilter = QStringLiteral("TEXT FILES(*.TIM)|*.TIM");
inline const QString timingSaveTitleHead = QStringLiteral("保存(?.TIM)到 ");
inline const QString timingSaveTitleTail = QStringLiteral("(須在程序目錄)");
inline const QString timingLoadPreset = QStringLiteral("time.tim ");
inline const QString timingLoadFilter = QStringLiteral("Timing(*.TIM)|*.TIM|(*.*)|*.*");
inline const QString timingLoadTitleHead = QStringLiteral("打開定時文件(.TIM) FROM ");
inline const QString timingLoadTitleTail = QStringLiteral("(程序目錄)");
inline const QString timingDefaultFile = QStringLiteral("TIME.TIM");

// Scheduled send: the status of a page, group & this & the page number with its blank.
inline const QString scheduledPage = QStringLiteral("#,發送幕號:");
// The operator's unsaved edits when the scheduled send takes the editor over: kept in a
// recovery file, or, where none can be written, left in the editor and the entry not sent.
inline QString unsavedTextRecovered(const QString &recoveryFile)
{
    return QStringLiteral("未保存的文字已另存到 ") + recoveryFile;
}
inline QString unsavedTextNotKept(const QString &why)
{
    return QStringLiteral("未保存的文字仍在編輯器中,此定時行未發送!不能另存: ") + why;
}
// Why no recovery file was written when every name of the stem is taken.
inline QString noFreeRecoveryName(const QString &first, const QString &last)
{
    return first + QStringLiteral(" to ") + last + QStringLiteral(" are all taken");
}

// Synchronised play.
inline const QString syncMenu = QStringLiteral("同步播放(按鍵/自動)");
inline const QString syncStopMenu = QStringLiteral("停止");
inline const QString syncIntervalTitle
    = QStringLiteral("唱戲屏:可 按 CTRL AIT SHIFT ENTER 空格 鍵");
inline const QString syncIntervalPrompt = QStringLiteral(
    "請選擇好顯示方式,延時,查看到最后1幕,再輸入播放速度(秒)(1~255S=自動;0=按鍵發送);");
inline const QString syncIntervalDefault = QStringLiteral("0");
inline const QString syncLengthTitle = QStringLiteral("唱戲橫屏 長度(0 或2~255)");
inline const QString syncLengthPrompt = QStringLiteral(
    "輸入橫屏的長度/最多英文個數(1英文=8點 1漢字=2英文=16點;如=0 則沒橫屏可發送);");
inline const QString syncStarting = QStringLiteral("發送....");
inline const QString syncReady = QStringLiteral("準備:"); // & page
inline const QString syncPageDone = QStringLiteral(" OK!"); // texts::sendingPage & page & this

// Refusals at the start of synchronised play, so a play never starts on values that its
// frames cannot carry.
inline const QString refuseSyncInterval = QStringLiteral("播放速度應為0~255秒,不能播放!");
inline const QString refuseSyncLength = QStringLiteral("橫屏長度應為0~255,不能播放!");
inline const QString refuseSyncAddress = QStringLiteral("有橫屏時LED屏地址號應為0~207,不能播放!");

} // namespace texts
