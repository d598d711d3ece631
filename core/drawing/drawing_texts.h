#pragma once
// Names and texts of the line and box tool over the preview, and of saving the preview as a
// page picture.
#include <QString>

namespace texts
{

// The settings window's mouse-mode word for the preview.
inline const QString previewModeDraw = QStringLiteral("HBG");
inline const QString previewModePageFlipZone = QStringLiteral("FYQHBG");
inline const QString previewModeMainZone = QStringLiteral("ZXQHBG");

inline const QString toolBeforePicture = QStringLiteral("QIAN.BMP");
inline const QString toolAfterPicture = QStringLiteral("HOU.BMP");

inline const QString toolFrameCaption = QStringLiteral("畫 線/框");
inline const QString toolSaveCaption = QStringLiteral("保存");
inline const QString toolColourTip = QStringLiteral("顏色: 255=RED 65280=綠 65535=黃 ");
inline const QString toolX0Tip = QStringLiteral("X起點 >=0");
inline const QString toolY0Tip = QStringLiteral("Y起點 >=0");
inline const QString toolX1Tip = QStringLiteral("X終點 <=2048");
inline const QString toolY1Tip = QStringLiteral("Y終點 <=256");
inline const QString toolSaveTip = QStringLiteral("操作中 就有保存為QIAN.BMP HOU.BMP");
inline const QString toolBackTip = QStringLiteral("TO BEFORE(PICTURE)");
inline const QString toolForwardTip = QStringLiteral("TO AFTER(PICTURE)");
inline const QString toolCloseTip = QStringLiteral("關閉");
inline const QString toolCornerHeads = QStringLiteral(" L:  X0       Y0     R:   X1         Y1");

// Saving the preview as a page picture.
inline const QString bmpNamePrompt
    = QStringLiteral("可重命名(<=8字母);                    默認名: ");
inline const QString bmpNameTitle = QStringLiteral("輸入圖片名(不要后綴名[.BMP])");
inline const QString bmpSavedStatus = QStringLiteral("LED演示區保存到:");
// The record holds 8 bytes of the name; a longer stem would name another file.
inline const QString bmpNameTooLong = QStringLiteral("圖片名不可超過8字母!");
inline const QString bmpNameNotPlain = QStringLiteral("圖片名不可用!");
inline const QString bmpTemplateMissing = QStringLiteral("找不到clr.bmp!");
inline const QString bmpTemplateBroken = QStringLiteral("clr.bmp不是24位BMP!");

} // namespace texts
