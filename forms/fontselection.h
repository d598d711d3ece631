#pragma once
// The font dialog for the editor's selection: the dialog starts from the selection's
// attributes, an attribute that differs within the selection showing as its marker, and what
// comes back is the change set: only what the user changed, a changed colour, face or size of a
// mixed selection only after the user confirmed it for the whole selection.
#include "core/richtext/charattributes.h"

#include <QString>

namespace forms
{

// The markers a mixed selection fills the dialog with. A selection whose one colour is 1, whose
// one face is "@System" or whose one size is 0 counts as mixed too.
constexpr uint32_t kMixedColour = 1;
inline const QString kMixedFace = QStringLiteral("@System");
constexpr double kMixedSize = 0;

inline const QString kMixedColourQuestion = QStringLiteral("選中的文字有多個顏色! 全改變?");
inline const QString kMixedFaceQuestion = QStringLiteral("選中的文字有多個字體! 全改變?");
inline const QString kMixedSizeQuestion = QStringLiteral("選中的文字字体大小不一樣! 全改變?");

// Asks through dialogs(): the font dialog, then a yes/no question for each changed attribute
// whose value was the marker. Cancel changes nothing. The styles are plain values: a mixed one
// shows as not set, and setting it applies it to the whole selection without a question.
richtext::SelectionAttributes chooseSelectionFont(const richtext::SelectionAttributes &selection);

} // namespace forms
