#pragma once
// The layout's own texts, as the window shows them.
#include <QString>

namespace layout
{

// The caption of the menu that chooses upright characters or their vertical-writing variant;
// the caption itself is the state.
inline const QString kUprightCaption = QStringLiteral("[正字]");
inline const QString kVerticalCaption = QStringLiteral("[倒字]");
inline bool isVerticalCaption(const QString &caption)
{
    return caption == kVerticalCaption;
}

// The question of the whole-text refresh for its start page; `pageBoxText` is the page box's
// text.
inline QString refreshAllPrompt(const QString &pageBoxText)
{
    return QStringLiteral("點[OK],從第") + pageBoxText + QStringLiteral("幕開始刷新! ")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("點[取消]從第1幕開始!");
}
inline const QString kRefreshAllTitle = QStringLiteral("刷新文本/格式化文本");

} // namespace layout
