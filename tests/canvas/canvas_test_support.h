#pragma once
#include "core/canvas/canvas.h"

#include <QFontDatabase>
#include <QString>
#include <functional>

inline bool familyInstalled(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Calls f(x, y, colour) for every dot of the canvas as point() reads it.
inline void forEachDot(const Canvas &c, const std::function<void(int, int, int)> &f)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            f(x, y, c.point(x, y));
}

inline int countDots(const Canvas &c, int colour)
{
    int n = 0;
    forEachDot(c, [&](int, int, int v) { n += v == colour; });
    return n;
}
