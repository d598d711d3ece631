/*
 * Sorts the dialog's answer into three outcomes: a blank returns the default Cancelled, and a
 * refused path leaves both names empty.
 */
#include "core/layout/page_picture.h"

#include "core/files/programfolder.h"

#include <algorithm>

namespace layout
{

ChosenPicture choosePicture(const QString &folder, const QString &chosen)
{
    ChosenPicture result;
    if (chosen == QStringLiteral(" "))
        return result;
    const QString name = chosen.mid(folder.size());
    if (!chosen.startsWith(folder) || !files::isPlainName(name)) {
        result.choice = ChosenPicture::Choice::Refused;
        return result;
    }
    result.choice = ChosenPicture::Choice::Chosen;
    result.fileName = name;
    // "PIC1.bmp" gives "PIC1". The floor of 0 matters because left() returns the whole string for
    // a negative count.
    result.bmpName = name.left(std::max<qsizetype>(name.size() - 4, 0));
    return result;
}

} // namespace layout
