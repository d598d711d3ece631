#pragma once
// The page picture the operator picks in the open dialog for the current page.
#include <QString>

namespace layout
{

struct ChosenPicture {
    enum class Choice {
        Cancelled, // a single blank: no file named
        Refused, // not a file of the program folder itself: the page loader could never find it
        Chosen,
    };
    Choice choice = Choice::Cancelled;
    QString fileName; // the chosen name with its extension, as the picture label shows it
    QString bmpName; // the name without its extension, for the page record (which keeps 8)
};

// `folder` is the program folder ending in "/", `chosen` the file the open dialog gave.
ChosenPicture choosePicture(const QString &folder, const QString &chosen);

} // namespace layout
