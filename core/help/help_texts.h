#pragma once
// The help boxes of the main window and the texts of its option dialogs and outside tools,
// byte for byte as the program shows them (several help lines end in blanks on purpose).
#include <QString>
#include <QStringList>

namespace texts
{

inline const QString helpTitle1 = QStringLiteral("請 閱 讀 1/2...");
inline const QStringList helpLines1 = {
    QStringLiteral("LED系統設置參數打開保存在文件操作下；顯示的文字打開保存在文字操作下;"),
    QStringLiteral("0,如果保存時出錯,請打開程序目錄下的[CONFIG.RGY]播放文件，再重複原操作;"),
    QStringLiteral("1,左下區是文字輸入區,上面是文字圖片演示區;  "),
    QStringLiteral("2,如果文字及字體或屏的大小改變,點[刷新]F2,F5,才可正確查看每幕;  "),
    QStringLiteral("3,如果字体偏大點,可使用[增大預覽框 長高點數]功能; "),
    QStringLiteral("4,點左鍵拉鼠標可選中文字,按[CTRL+C]複製,按[CTRL+V]粘貼其它編輯工具內的文字 ; "),
    QStringLiteral("5,使用[4,]項,可粘貼 插入另外瀏覽器打開的*.DOC文檔;  "),
    QStringLiteral("6,點左鍵拉鼠標可選中文字,點右鍵可選文字的顏色字體;"),
    QStringLiteral(
        "7,大字體顯示缺筆劃,是文字帶有灰度,調小RGB最小顏色值即可;如 R=001/G=001/B=001 ;"),
    QStringLiteral("8,系統自帶的[CONFIG.RGY,SEND.RTF,SEND.SET]文件不要刪掉;"),
};

inline const QString helpTitle2 = QStringLiteral("請 閱 讀 2/2 ...");
inline const QStringList helpLines2 = {
    QStringLiteral("9,如要連發FLASH(.SWF文件),發送的普通文字幕的下1幕要選為動畫方式(FLASH/上左移/"
                   "快速)及調速度;"),
    QStringLiteral("10,按[F12]發文字,[F11]清LED屏,[F7, F8]上下翻1幕;"),
    QStringLiteral("11,[F2]刷新全文,[F5]刷新當前幕文字;"),
    QStringLiteral("12,分區時:屏號0~31# 是主顯區屏號,32~63# 是翻頁區屏號,0和32#是群發;"),
    QStringLiteral("13,20年的Y坐標=255,分區下時鐘長駐屏上,其它值時鐘要選擇才顯示;"),
    QStringLiteral("14,[發送全部設置]設置全發1遍; 翻頁區的起點X0,Y0為0時就沒分區;"),
    QStringLiteral("15,編輯工具下[畫表格]可在文字上畫線條和框框;"),
    QStringLiteral("16,點X0,Y0選中翻頁或主顯區后,在預覽框點左鍵為開始X0,Y0 松開為結束X1,Y1;"),
};

// A help box's text: each line followed by CR LF, the last one too.
QString helpBoxText(const QStringList &lines);

// Extra dots of the automatic layout.
inline const QString extraDotsPrompt = QStringLiteral(
    "如字體大點,須增加預覽框的點數[長(X),高(Y)]點;  如[01,02] 01=長+1點,02=高+2點;");
inline const QString extraDotsTitle = QStringLiteral("加點數(X,Y)");
// The caption after the command; start-up writes the same text with square brackets.
inline const QString extraDotsCaptionAfterCommand
    = QStringLiteral("增加預覽框的點數[長(X),高(Y)]點{");

// Minimum colour values.
inline const QString minColourPrompt = QStringLiteral("輸入可顯示的顏色值(R/G/B)(3位):(001~255)):");
inline const QString minColourTitle = QStringLiteral("最小顏色值");

// Outside tools: the fixed command lines of the menu "編輯器".
inline const QString paintOldCommand = QStringLiteral("pbrush.exe CLR.BMP");
inline const QString paintCommand = QStringLiteral("MSPAINT.EXE CLR.BMP");
inline const QString writeCommand = QStringLiteral("WRITE.exe ");
inline const QString notepadCommand = QStringLiteral("notepad.exe ");
inline const QString calcCommand = QStringLiteral("CALC.exe ");
inline const QString druxCommand = QStringLiteral("DRUX.exe ");

} // namespace texts
