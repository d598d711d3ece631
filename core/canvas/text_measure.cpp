#include "core/canvas/text_measure.h"

#include "core/canvas/font_faces.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

int pointsToDots(double points)
{
    const long dots = std::lround(points * 96.0 / 72.0);
    return dots < 1 ? 1 : int(dots);
}

QFont qtFont(const CanvasFont &font)
{
    QFont f;
    const QString face = installedFace(font.name);
    if (!face.isEmpty()) {
        f.setFamilies(QStringList { face });
    } else {
        // A face the system lacks: the font matching puts its own substitute in its place.
        const QString name = isVerticalFace(font.name) ? font.name.mid(1) : font.name;
        if (!name.trimmed().isEmpty())
            f.setFamilies(QStringList { name.trimmed() });
    }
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

namespace
{

// The rows the ideographs of the face light, drawn as the preview draws them, relative to the
// baseline; empty (top > bottom) when a size is too small to light any.
std::pair<int, int> ideographInk(const QString &face, int pixelSize)
{
    QFont f;
    f.setFamilies(QStringList { face });
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    const QFontMetrics fm = canvasFontMetrics(f);
    const QString sample = QString::fromUtf8("中國體");
    const int pad = pixelSize + 2;
    QImage img(fm.horizontalAdvance(sample) + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPoint(pad, pad + fm.ascent()), sample);
    }
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qRed(row[x]) >= 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
        }
    }
    const int baseline = pad + fm.ascent();
    return { top - baseline, bottom - baseline };
}

CellMetrics emCell(const CanvasFont &font)
{
    // The sample is drawn upright and plain, so bold, slanted and regular runs of one line share
    // one baseline.
    static QMutex lock;
    static QHash<QString, CellMetrics> known;
    const QString face = installedFace(font.name);
    const int em = pointsToDots(font.size);
    const QString key = face + QLatin1Char('/') + QString::number(em);
    QMutexLocker locked(&lock);
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    CellMetrics cell;
    cell.height = em;
    const auto [inkTop, inkBottom] = ideographInk(face, em);
    if (inkTop <= inkBottom) {
        // The ink sits in the middle of the cell: ideographs that reach a little beyond the
        // sample's still stay inside, and one taller than the cell loses as much at either edge.
        const int ink = inkBottom - inkTop + 1;
        const int spare = em - ink;
        cell.baseline = -inkTop + (spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
    } else {
        const QFontMetrics fm = canvasFontMetrics(qtFont(font));
        cell.baseline
            = fm.height() > 0 ? int(std::lround(double(em) * fm.ascent() / fm.height())) : em;
    }
    known.insert(key, cell);
    return cell;
}

} // namespace

CellMetrics cellMetrics(const CanvasFont &font)
{
    // The Windows Chinese faces have cells exactly one em high, so a 16-dot sign holds a line of
    // 12-point text; their stand-ins measure taller, and are fitted into the em here.
    if (hasEmCell(font.name))
        return emCell(font);
    const QFontMetrics fm = canvasFontMetrics(qtFont(font));
    return CellMetrics { fm.height(), fm.ascent() };
}

size_t FontCache::Hash::operator()(const CanvasFont &font) const
{
    return qHashMulti(
        0, font.name, font.size, font.bold, font.italic, font.underline, font.strikethrough);
}

const FontObjects &FontCache::of(const CanvasFont &font)
{
    if (m_last && *m_lastFont == font)
        return *m_last;
    auto it = m_known.find(font);
    if (it == m_known.end()) {
        if (m_known.size() >= kMostFonts)
            m_known.clear();
        const QFont qfont = qtFont(font);
        it = m_known.emplace(font, FontObjects(qfont, canvasFontMetrics(qfont), cellMetrics(font)))
                 .first;
    }
    m_lastFont = &it->first;
    m_last = &it->second;
    return it->second;
}

namespace
{

// What a font keeps of the texts it met: a message with more is kept afresh. Glyphs of a size
// few signs show are drawn each time.
constexpr qsizetype kMostAdvances = 4096;
constexpr qsizetype kMostMaskBytes = 4 << 20;
constexpr qsizetype kLargestMaskBytes = 64 << 10;

bool inked(QRgb maskDot)
{
    return qRed(maskDot) >= 128;
}

// The glyphs of the text in white on black, binary, with room around them for strokes that reach
// beyond the cell (italics, negative side bearings), cut to the dots they light.
GlyphMask drawGlyphs(const FontObjects &objects, const QString &text, bool inCell)
{
    const QFont &font = objects.font;
    const QFontMetrics &fm = objects.metrics;
    const CellMetrics &cell = objects.cell;
    const int pad = font.pixelSize() + 2;
    const int advance = objects.advance(text);
    const int w = advance + 2 * pad;
    const int h = std::max(cell.height, cell.baseline + fm.descent()) + 2 * pad;
    QImage mask(w, h, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        // A stand-in fitted into a cell shorter than its own may put its underline below the
        // cell; the underline keeps its thickness and is lifted into the cell's last rows.
        const bool ownUnderline = inCell && font.underline();
        QFont drawn = font;
        if (ownUnderline)
            drawn.setUnderline(false);
        p.setFont(drawn);
        p.setPen(Qt::white);
        p.drawText(QPoint(pad, pad + cell.baseline), text);
        if (ownUnderline) {
            const int thickness = std::clamp(fm.lineWidth(), 1, cell.height);
            const int top = std::min(cell.baseline + fm.underlinePos(), cell.height - thickness);
            p.fillRect(pad, pad + top, advance, thickness, Qt::white);
        }
    }
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (inked(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return GlyphMask();
    return GlyphMask { mask.copy(left, top, right - left + 1, bottom - top + 1),
        QPoint(left - pad, top - pad) };
}

} // namespace

int FontObjects::advance(const QString &text) const
{
    auto it = advances.constFind(text);
    if (it != advances.constEnd())
        return *it;
    if (advances.size() >= kMostAdvances)
        advances.clear();
    const int w = metrics.horizontalAdvance(text);
    advances.insert(text, w);
    return w;
}

const GlyphMask &FontObjects::glyphs(const QString &text, bool inCell) const
{
    QHash<QString, GlyphMask> &known = masks[inCell ? 1 : 0];
    auto it = known.constFind(text);
    if (it != known.constEnd())
        return *it;
    GlyphMask mask = drawGlyphs(*this, text, inCell);
    const qsizetype bytes = mask.ink.sizeInBytes() + text.size() * 2 + 64;
    if (bytes > kLargestMaskBytes) {
        uncached = std::move(mask);
        return uncached;
    }
    if (maskBytes + bytes > kMostMaskBytes) {
        masks[0].clear();
        masks[1].clear();
        maskBytes = 0;
    }
    maskBytes += bytes;
    return *known.insert(text, std::move(mask));
}

int FontTextMeasure::width(const CanvasFont &font, const QString &text) const
{
    return m_fonts.of(font).advance(text);
}

int FontTextMeasure::height(const CanvasFont &font) const
{
    return m_fonts.of(font).cell.height;
}
