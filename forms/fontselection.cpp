/*
 * Turns a selection's attributes into a dialog preset, runs the font dialog and returns the
 * differences. An attribute without a single value goes in as a marker, or as false for a style.
 * Each result is compared with what went in, so Cancel, which gives the preset back, yields an
 * empty change set.
 */
#include "forms/fontselection.h"

#include "forms/dialogs.h"

namespace forms
{
namespace
{

// A changed attribute whose start was the marker needs the user's yes.
template <typename T>
std::optional<T> changed(const T &before, const T &after, const T &marker, const QString &question)
{
    if (after == before)
        return std::nullopt;
    // A size going from the marker 0 to 12 asks first; from 10 to 12 it does not. A refusal drops
    // this attribute alone.
    if (before == marker && msgBox(question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return std::nullopt;
    return after;
}

std::optional<bool> changedStyle(bool before, bool after)
{
    // A mixed style went in as false, so leaving it false reports no change and the mixture stays.
    if (after == before)
        return std::nullopt;
    return after;
}

} // namespace

richtext::SelectionAttributes chooseSelectionFont(const richtext::SelectionAttributes &selection)
{
    FontChoice before;
    before.color = selection.colour ? static_cast<uint32_t>(*selection.colour) : kMixedColour;
    before.name = selection.fontName.value_or(kMixedFace);
    before.size = selection.size.value_or(kMixedSize);
    before.bold = selection.bold.value_or(false);
    before.italic = selection.italic.value_or(false);
    before.strikethrough = selection.strikeThrough.value_or(false);
    before.underline = selection.underline.value_or(false);

    const FontChoice after = dialogs().font(before);

    richtext::SelectionAttributes change;
    if (const auto colour = changed(before.color, after.color, kMixedColour, kMixedColourQuestion))
        change.colour = static_cast<int>(*colour);
    change.fontName = changed(before.name, after.name, kMixedFace, kMixedFaceQuestion);
    change.size = changed(before.size, after.size, kMixedSize, kMixedSizeQuestion);
    change.bold = changedStyle(before.bold, after.bold);
    change.italic = changedStyle(before.italic, after.italic);
    change.strikeThrough = changedStyle(before.strikethrough, after.strikethrough);
    change.underline = changedStyle(before.underline, after.underline);
    return change;
}

} // namespace forms
