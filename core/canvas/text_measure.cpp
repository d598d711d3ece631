#include "core/canvas/text_measure.h"

#include "core/canvas/font_faces.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

int pointsToDots(double points)
{
    const long dots = std::lround(points * 96.0 / 72.0);
    return dots < 1 ? 1 : int(dots);
}

QFont qtFont(const CanvasFont &font)
{
    QFont f;
    const QString face = installedFace(font.name);
    if (!face.isEmpty())
        f.setFamilies(QStringList { face });
    f.setPixelSize(pointsToDots(font.size));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

int FontTextMeasure::width(const CanvasFont &font, const QString &text) const
{
    return QFontMetrics(qtFont(font)).horizontalAdvance(text);
}

int FontTextMeasure::height(const CanvasFont &font) const
{
    return QFontMetrics(qtFont(font)).height();
}
