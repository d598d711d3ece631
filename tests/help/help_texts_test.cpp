/*
 * Pins the wording of the two help boxes and of the outside tools' command lines, character by
 * character. The box tests check the line lists themselves and the single text that helpBoxText
 * joins from a list. Nothing here changes the texts, so the tests share no changing state and can
 * run in any order.
 */
#include "core/help/help_texts.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

TEST(HelpTexts, TwoBoxesOfTenAndEightLinesEachEndedByCrLf)
{
    ASSERT_EQ(texts::helpLines1.size(), 10);
    ASSERT_EQ(texts::helpLines2.size(), 8);
    EXPECT_EQ(texts::helpTitle1, QString::fromUtf8("請 閱 讀 1/2..."));
    EXPECT_EQ(texts::helpTitle2, QString::fromUtf8("請 閱 讀 2/2 ..."));

    const QString first = texts::helpBoxText(texts::helpLines1);
    EXPECT_TRUE(first.startsWith(QString::fromUtf8(
        "LED系統設置參數打開保存在文件操作下；顯示的文字打開保存在文字操作下;\r\n0,如果")));
    EXPECT_TRUE(first.endsWith(
        QString::fromUtf8("8,系統自帶的[CONFIG.RGY,SEND.RTF,SEND.SET]文件不要刪掉;\r\n")));
    // Ten pairs for ten lines: the last line is closed like the others, and an extra break inside
    // a line would raise the count.
    EXPECT_EQ(first.count(QStringLiteral("\r\n")), 10);
    const QString second = texts::helpBoxText(texts::helpLines2);
    EXPECT_TRUE(second.startsWith(QString::fromUtf8("9,如要連發FLASH(.SWF文件)")));
    EXPECT_TRUE(second.endsWith(QString::fromUtf8(
        "16,點X0,Y0選中翻頁或主顯區后,在預覽框點左鍵為開始X0,Y0 松開為結束X1,Y1;\r\n")));
    EXPECT_EQ(second.count(QStringLiteral("\r\n")), 8);
}

TEST(HelpTexts, TheLinesThatEndInBlanksKeepThem)
{
    // The line field is the zero-based index in the list, not the number printed in the text. Box
    // 1 opens with an unnumbered line, so index 2 holds "1,"; box 2 opens with "9,", so index 3
    // holds "12,".
    const struct {
        int box;
        int line;
        const char *text;
    } cases[] = {
        { 1, 2, "1,左下區是文字輸入區,上面是文字圖片演示區;  " },
        { 1, 3, "2,如果文字及字體或屏的大小改變,點[刷新]F2,F5,才可正確查看每幕;  " },
        { 1, 4, "3,如果字体偏大點,可使用[增大預覽框 長高點數]功能; " },
        { 1, 5, "4,點左鍵拉鼠標可選中文字,按[CTRL+C]複製,按[CTRL+V]粘貼其它編輯工具內的文字 ; " },
        { 1, 6, "5,使用[4,]項,可粘貼 插入另外瀏覽器打開的*.DOC文檔;  " },
        { 1, 8, "7,大字體顯示缺筆劃,是文字帶有灰度,調小RGB最小顏色值即可;如 R=001/G=001/B=001 ;" },
        { 2, 1, "10,按[F12]發文字,[F11]清LED屏,[F7, F8]上下翻1幕;" },
        { 2, 3, "12,分區時:屏號0~31# 是主顯區屏號,32~63# 是翻頁區屏號,0和32#是群發;" },
        { 2, 4, "13,20年的Y坐標=255,分區下時鐘長駐屏上,其它值時鐘要選擇才顯示;" },
        { 2, 5, "14,[發送全部設置]設置全發1遍; 翻頁區的起點X0,Y0為0時就沒分區;" },
        { 2, 6, "15,編輯工具下[畫表格]可在文字上畫線條和框框;" },
    };
    for (const auto &c : cases) {
        const QStringList &lines = c.box == 1 ? texts::helpLines1 : texts::helpLines2;
        EXPECT_EQ(lines.at(c.line), QString::fromUtf8(c.text)) << c.box << '/' << c.line;
    }
}

TEST(HelpTexts, OutsideToolCommandLines)
{
    EXPECT_EQ(texts::paintOldCommand, QStringLiteral("pbrush.exe CLR.BMP"));
    EXPECT_EQ(texts::paintCommand, QStringLiteral("MSPAINT.EXE CLR.BMP"));
    // The blank at the end is part of the expected command, here and in the lines below.
    EXPECT_EQ(texts::writeCommand, QStringLiteral("WRITE.exe "));
    EXPECT_EQ(texts::notepadCommand, QStringLiteral("notepad.exe "));
    EXPECT_EQ(texts::calcCommand, QStringLiteral("CALC.exe "));
    EXPECT_EQ(texts::druxCommand, QStringLiteral("DRUX.exe "));
}

} // namespace
