#include "core/canvas/text_measure.h"

#include "core/canvas/font_faces.h"

#include <QFontMetrics>
#include <QHash>
#include <cmath>

int pointsToDots(double points)
{
    const long dots = std::lround(points * 96.0 / 72.0);
    return dots < 1 ? 1 : int(dots);
}

QFont qtFont(const CanvasFont &font)
{
    // Looking a face up walks the font database; a page asks for the same few faces again and
    // again.
    static QHash<QString, QString> faces;
    auto it = faces.find(font.name);
    if (it == faces.end())
        it = faces.insert(font.name, installedFace(font.name));

    QFont f;
    if (!it->isEmpty())
        f.setFamilies({ *it });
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
