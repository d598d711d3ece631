#pragma once
// The page picture the operator picks in the open dialog for the current page.
#include <QString>

namespace layout
{

struct ChosenPicture {
    enum class Choice {
        Cancelled, // a single blank, or the preset name the dialog came back with
        Refused, // not a file of the program folder itself: the page loader could never find it
        Chosen,
    };
    Choice choice = Choice::Cancelled;
    QString fileName; // the chosen name with its extension, as the picture label shows it
    QString bmpName; // the name without its extension, for the page record (which keeps 8)
};

// `folder` is the program folder ending in "/", `preset` the name the dialog was opened with.
ChosenPicture choosePicture(const QString &folder, const QString &preset, const QString &chosen);

} // namespace layout
