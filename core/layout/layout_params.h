#pragma once
// What the page drawing reads of the window: the page's origin and gaps, the layout area, the
// upright or vertical-variant characters and the layout mode. A handler fills these from its
// controls; the layouts never read a control.
#include <QString>

namespace pagerec
{
class PageRecord;
}

namespace layout
{

// Origin and gaps of a page in dots: the numeric values of the two-character boxes (or record
// fields), so "5 " is 5, "-5" is -5 and an empty text 0.
struct PageGeometry {
    double xorg = 0;
    double yorg = 0;
    double xgap = 0; // before every character, the first of a line too
    double ygap = 0; // added to every line advance

    static PageGeometry fromTexts(
        const QString &xorg, const QString &yorg, const QString &xgap, const QString &ygap);
    static PageGeometry fromRecord(const pagerec::PageRecord &record);

    bool operator==(const PageGeometry &o) const
    {
        return xorg == o.xorg && yorg == o.yorg && xgap == o.xgap && ygap == o.ygap;
    }
};

// The automatic layout's area: the numbers in the size boxes plus the extra layout dots of the
// play file (add_x, add_y). A character fits while its right edge is at most `width` and its
// bottom at most `height`.
struct LayoutArea {
    double width = 0;
    double height = 0;

    static LayoutArea fromTexts(
        const QString &length, const QString &height, const QString &addX, const QString &addY);
};

struct DrawParams {
    // The page's origin and gaps. The automatic layout's walks take each page's own from its
    // record and use these only while no record could be read.
    PageGeometry geometry;
    // Every character in the vertical-writing variant of its font ("@" before the face).
    bool vertical = false;
    LayoutArea area; // automatic layout only
};

enum class LayoutMode {
    Automatic, // wrap at the sign's size, pages from the page-start table
    Manual, // pages separated by an empty line, no wrapping
};

} // namespace layout
