#include "core/canvas/text_measure.h"

#include "core/canvas/font_faces.h"

#include <QImage>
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

QFontMetrics canvasFontMetrics(const QFont &font)
{
    static const QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return QFontMetrics(font, &reference);
}

int FontTextMeasure::width(const CanvasFont &font, const QString &text) const
{
    return canvasFontMetrics(qtFont(font)).horizontalAdvance(text);
}

int FontTextMeasure::height(const CanvasFont &font) const
{
    return canvasFontMetrics(qtFont(font)).height();
}
