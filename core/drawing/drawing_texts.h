#pragma once
// Names and texts of the line and box tool over the preview, and of saving the preview as a
// page picture.
#include <QString>

namespace drawing
{

// The settings window's mouse-mode word for the preview.
inline const QString kModeDraw = QStringLiteral("HBG");
inline const QString kModePageFlipZone = QStringLiteral("FYQHBG");
inline const QString kModeMainZone = QStringLiteral("ZXQHBG");

inline const QString kBeforePicture = QStringLiteral("QIAN.BMP");
inline const QString kAfterPicture = QStringLiteral("HOU.BMP");

inline const QString kFrameCaption = QStringLiteral("畫 線/框");
inline const QString kSaveCaption = QStringLiteral("保存");
inline const QString kColourTip = QStringLiteral("顏色: 255=RED 65280=綠 65535=黃 ");
inline const QString kX0Tip = QStringLiteral("X起點 >=0");
inline const QString kY0Tip = QStringLiteral("Y起點 >=0");
inline const QString kX1Tip = QStringLiteral("X終點 <=2048");
inline const QString kY1Tip = QStringLiteral("Y終點 <=256");
inline const QString kSaveTip = QStringLiteral("操作中 就有保存為QIAN.BMP HOU.BMP");
inline const QString kBackTip = QStringLiteral("TO BEFORE(PICTURE)");
inline const QString kForwardTip = QStringLiteral("TO AFTER(PICTURE)");
inline const QString kCloseTip = QStringLiteral("關閉");
inline const QString kCornerHeads = QStringLiteral(" L:  X0       Y0     R:   X1         Y1");

// Saving the preview as a page picture.
inline const QString kBmpNamePrompt
    = QStringLiteral("可重命名(<=8字母);                    默認名: ");
inline const QString kBmpNameTitle = QStringLiteral("輸入圖片名(不要后綴名[.BMP])");
inline const QString kBmpSavedStatus = QStringLiteral("LED演示區保存到:");
// The record holds 8 bytes of the name; a longer stem would name another file.
inline const QString kBmpNameTooLong = QStringLiteral("圖片名不可超過8字母!");
inline const QString kBmpNameNotPlain = QStringLiteral("圖片名不可用!");
inline const QString kTemplateMissing = QStringLiteral("找不到clr.bmp!");
inline const QString kTemplateBroken = QStringLiteral("clr.bmp不是24位BMP!");

} // namespace drawing
