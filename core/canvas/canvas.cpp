/*
 * Draws text, lines, boxes and pictures dot by dot into RGB32 images. base() lays the picture over
 * the background, rebuild() makes the persistent image from that, and target() picks the
 * persistent image or, with auto-redraw off, the separate shown copy. print() takes glyph masks
 * from the font cache and advances from m_measure, and hands them to drawRun() or drawTurned().
 * Clipping tests m_width and m_height rather than the image, so the image drawn into must have
 * exactly that size or be null, and a size change has to replace the images too, as resize() does.
 */
#include "core/canvas/canvas.h"

#include "core/canvas/bmp_file.h"
#include "core/canvas/font_faces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{

QImage blank(int width, int height, QRgb rgb)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage img(width, height, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    img.fill(rgb);
    return img;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int dot(double position)
{
    return int(std::nearbyint(position));
}

// print() and textWidth() both filter through here, so what is drawn and what is measured stay the
// same text. Surrogates lie above the tested codes, so pairs survive whole.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out.append(c);
    }
    return out;
}

// A mask dot is either ink or nothing, split at half intensity, which keeps blended edge colours
// out of the canvas.
bool inked(QRgb maskDot)
{
    return qRed(maskDot) >= 128;
}

} // namespace

Canvas::Canvas(int width, int height, std::shared_ptr<const TextMeasure> measure)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_measure(measure ? std::move(measure) : std::make_shared<FontTextMeasure>())
{
    rebuild();
}

// Rows are copied as raw QRgb, which works because setPicture() keeps m_picture in RGB32. A
// picture smaller than the canvas leaves the background showing to its right and below.
QImage Canvas::base() const
{
    QImage img = blank(m_width, m_height, rgbOf(m_backColour));
    if (!img.isNull() && !m_picture.isNull()) {
        const int w = std::min(m_width, m_picture.width());
        const int h = std::min(m_height, m_picture.height());
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgb *>(m_picture.constScanLine(y)), w,
                reinterpret_cast<QRgb *>(img.scanLine(y)));
    }
    return img;
}

void Canvas::rebuild()
{
    m_persistent = base();
    // m_shown stays null while auto-redraw is on, since image() and target() then use the
    // persistent image.
    m_shown = m_autoRedraw ? QImage() : m_persistent.copy();
}

void Canvas::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    // The old images are held here because base() reads m_width and m_height, which must change
    // before the new images are built.
    const QImage oldPersistent = m_persistent;
    const QImage oldShown = m_shown;
    m_width = width;
    m_height = height;
    // Starts from a fresh background and picture and lays the old dots over the overlap, so only
    // newly gained dots show the base.
    auto keep = [this](const QImage &old) {
        QImage img = base();
        if (img.isNull() || old.isNull())
            return img;
        const int w = std::min(m_width, old.width());
        const int h = std::min(m_height, old.height());
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgb *>(old.constScanLine(y)), w,
                reinterpret_cast<QRgb *>(img.scanLine(y)));
        return img;
    };
    m_persistent = keep(oldPersistent);
    m_shown = m_autoRedraw ? QImage() : keep(oldShown);
}

bool Canvas::setBackColour(int colour)
{
    if (!isColour(colour))
        return false;
    m_backColour = colour;
    // The background is part of the persistent image's dots, so a new colour shows only after a
    // rebuild.
    rebuild();
    return true;
}

bool Canvas::setForeColour(int colour)
{
    if (!isColour(colour))
        return false;
    m_foreColour = colour;
    return true;
}

bool Canvas::acceptsFace(const QString &name) const
{
    if (!installedFace(name).isEmpty())
        return true;
    // The "@" is cut off before the test, so a bare "@" or one followed by blanks counts as an
    // empty name and is refused.
    return m_substituteFaces && !(isVerticalFace(name) ? name.mid(1) : name).trimmed().isEmpty();
}

bool Canvas::setFontName(const QString &name)
{
    if (!acceptsFace(name))
        return false;
    m_font.name = name;
    return true;
}

bool Canvas::setFontSize(double points)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(points > 0 && points <= 2160))
        return false;
    m_font.size = points;
    return true;
}

bool Canvas::setFont(const CanvasFont &font)
{
    if (!acceptsFace(font.name) || !(font.size > 0 && font.size <= 2160))
        return false;
    m_font = font;
    return true;
}

void Canvas::setTextMeasure(std::shared_ptr<const TextMeasure> measure)
{
    // A null measure is ignored, so m_measure can be used without a check everywhere else.
    if (measure)
        m_measure = std::move(measure);
}

int Canvas::textWidth(const QString &text) const
{
    const QString shown = printable(text);
    return shown.isEmpty() ? 0 : m_measure->width(m_font, shown);
}

int Canvas::textHeight(const QString &) const
{
    return m_measure->height(m_font);
}

void Canvas::print(const QString &text)
{
    const QString shown = printable(text);
    if (shown.isEmpty())
        return;
    // Only the dot position is rounded; m_currentX keeps its fraction for the next print().
    const int x = dot(m_currentX);
    const int y = dot(m_currentY);
    QImage &img = target();
    if (!img.isNull()) {
        const Glyphs glyphs { m_fonts.of(m_font), hasEmCell(m_font.name), rgbOf(m_foreColour) };
        if (!isVerticalFace(m_font.name)) {
            drawRun(img, x, y, shown, glyphs);
        } else {
            // Full-width characters are turned one by one in their own cells; runs of the others
            // stay upright, as the vertical variant of a face has them.
            const int cellHeight = m_measure->height(m_font);
            int runX = x;
            QString run;
            // Draws the upright characters gathered so far and moves runX past them. It must run
            // before each turned character and once after the loop, or the run would land in the
            // wrong place or be lost.
            auto flush = [&] {
                if (!run.isEmpty()) {
                    drawRun(img, runX, y, run, glyphs);
                    runX += m_measure->width(m_font, run);
                    run.clear();
                }
            };
            for (int i = 0; i < shown.size();) {
                // A surrogate pair is taken as one character of length 2, so the width test sees
                // the real code point.
                const int len = (shown.at(i).isHighSurrogate() && i + 1 < shown.size()) ? 2 : 1;
                const QString ch = shown.mid(i, len);
                i += len;
                if (isFullWidth(ch.toUcs4().value(0))) {
                    flush();
                    const int cellWidth = m_measure->width(m_font, ch);
                    drawTurned(img, runX, y, cellWidth, cellHeight, ch, glyphs);
                    runX += cellWidth;
                } else {
                    run += ch;
                }
            }
            flush();
        }
    }
    // The position moves by the width of the whole text, matching textWidth(), even when the
    // canvas has no image to draw on.
    m_currentX += m_measure->width(m_font, shown);
}

void Canvas::drawRun(QImage &img, int x, int y, const QString &text, const Glyphs &glyphs)
{
    const GlyphMask &mask = glyphs.objects.glyphs(text, glyphs.clipToCell);
    if (mask.ink.isNull())
        return;
    const int left = x + mask.offset.x();
    const int top = y + mask.offset.y();
    // Mask rows are limited to those on the canvas: with y = -3 and a mask offset of 1, top is -2
    // and drawing starts at mask row 2.
    int y0 = std::max(0, -top), y1 = std::min(mask.ink.height(), m_height - top);
    // Keeps only mask rows inside the cell: for a cell 16 high, an offset of -2 and a mask of 20
    // rows, rows 2 to 17 remain.
    if (glyphs.clipToCell) {
        y0 = std::max(y0, -mask.offset.y());
        y1 = std::min(y1, glyphs.objects.cell.height - mask.offset.y());
    }
    const QRgb rgb = glyphs.rgb;
    const int x0 = std::max(0, -left), x1 = std::min(mask.ink.width(), m_width - left);
    for (int my = y0; my < y1; ++my) {
        const QRgb *in = reinterpret_cast<const QRgb *>(mask.ink.constScanLine(my));
        QRgb *out = reinterpret_cast<QRgb *>(img.scanLine(top + my));
        for (int mx = x0; mx < x1; ++mx) {
            if (inked(in[mx]))
                out[left + mx] = rgb;
        }
    }
}

void Canvas::drawTurned(QImage &img, int x, int y, int cellWidth, int cellHeight, const QString &ch,
    const Glyphs &glyphs)
{
    const GlyphMask &mask = glyphs.objects.glyphs(ch, glyphs.clipToCell);
    const QRgb rgb = glyphs.rgb;
    // A quarter turn counter-clockwise about the cell's centre: an offset (dx, dy) from the centre
    // goes to (dy, -dx). Offsets are taken between dot centres, so the turn maps dots to dots.
    const double cx = x + cellWidth / 2.0;
    const double cy = y + cellHeight / 2.0;
    const int my0 = glyphs.clipToCell ? std::max(0, -mask.offset.y()) : 0;
    const int my1 = glyphs.clipToCell
        ? std::min(mask.ink.height(), glyphs.objects.cell.height - mask.offset.y())
        : mask.ink.height();
    for (int my = my0; my < my1; ++my) {
        const QRgb *in = reinterpret_cast<const QRgb *>(mask.ink.constScanLine(my));
        // The 0.5 takes the dot's centre. In a 16 by 16 cell at (0, 0), mask dot (0, 0) with no
        // offset has dx = dy = -7.5 and lands on (0, 15), the bottom-left dot.
        const double dy = my + mask.offset.y() + 0.5 - cellHeight / 2.0;
        for (int mx = 0; mx < mask.ink.width(); ++mx) {
            if (!inked(in[mx]))
                continue;
            const double dx = mx + mask.offset.x() + 0.5 - cellWidth / 2.0;
            // floor() rather than a plain cast, because a cast would pull -0.5 to 0 and put a dot
            // from outside onto the canvas's edge. setDot() drops what falls outside.
            setDot(img, int(std::floor(cx + dy)), int(std::floor(cy - dx)), rgb);
        }
    }
}

void Canvas::cls()
{
    if (m_autoRedraw)
        m_persistent = base();
    else
        m_shown = m_persistent.copy();
    m_currentX = 0;
    m_currentY = 0;
}

int Canvas::point(int x, int y) const
{
    const QImage &img = image();
    if (img.isNull() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return -1;
    return colourValue(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x]);
}

void Canvas::setDot(QImage &img, int x, int y, QRgb rgb)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height && !img.isNull())
        reinterpret_cast<QRgb *>(img.scanLine(y))[x] = rgb;
}

bool Canvas::pset(int x, int y, int colour)
{
    if (!isColour(colour))
        return false;
    setDot(target(), x, y, rgbOf(colour));
    m_currentX = x;
    m_currentY = y;
    return true;
}

bool Canvas::line(int x1, int y1, int x2, int y2, int colour)
{
    if (!isColour(colour))
        return false;
    // The position moves before the early return, so a line that draws nothing still moves it.
    m_currentX = x2;
    m_currentY = y2;
    QImage &img = target();
    // Taken in 64 bits, since the difference of two int coordinates can exceed an int.
    const qint64 dx = qint64(x2) - x1;
    const qint64 dy = qint64(y2) - y1;
    const qint64 steps = std::max(std::abs(dx), std::abs(dy));
    if (img.isNull() || steps == 0)
        return true;
    const QRgb rgb = rgbOf(colour);
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const qint64 major0 = alongX ? x1 : y1;
    const qint64 majorStep = (alongX ? dx : dy) > 0 ? 1 : -1;
    const qint64 minor0 = alongX ? y1 : x1;
    const qint64 minorSpan = alongX ? dy : dx;
    const qint64 limit = alongX ? m_width : m_height;
    // Only the steps whose major coordinate lies on the canvas are walked, so a line far outside
    // costs nothing; the minor coordinate is the exact rounding of each step.
    qint64 first = 0, last = steps - 1;
    // Solves 0 <= major0 + i * majorStep < limit for i. From x = -5 to 20 on a canvas 10 wide
    // there are 25 steps, and only i = 5 to 14 are walked.
    if (majorStep > 0) {
        first = std::max<qint64>(first, -major0);
        last = std::min<qint64>(last, limit - 1 - major0);
    } else {
        first = std::max<qint64>(first, major0 - (limit - 1));
        last = std::min<qint64>(last, major0);
    }
    for (qint64 i = first; i <= last; ++i) {
        const qint64 num = 2 * i * minorSpan + steps;
        const qint64 den = 2 * steps;
        // Floors i * minorSpan / steps + 1/2, so halves round up. From (0, 0) to (4, 2), i = 1
        // gives 8 / 8 = 1. C++ division truncates towards zero, so a negative num needs the second
        // form: with a span of -2, i = 2 gives num -4 and q = -1.
        const qint64 q = num >= 0 ? num / den : -((-num + den - 1) / den);
        const qint64 major = major0 + i * majorStep;
        const qint64 minor = minor0 + q;
        // A far-off minor coordinate is clamped to just outside the canvas, so narrowing it to int
        // cannot wrap it back onto a visible dot.
        if (alongX)
            setDot(img, int(major), int(std::clamp<qint64>(minor, -1, m_height)), rgb);
        else
            setDot(img, int(std::clamp<qint64>(minor, -1, m_width)), int(major), rgb);
    }
    return true;
}

bool Canvas::box(int x1, int y1, int x2, int y2, int colour)
{
    if (!isColour(colour))
        return false;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // A box under 3 dots in either direction has no interior, so its outline is the filled box.
    // The corners are passed in the caller's order to leave the position at (x2, y2).
    if (right - left < 2 || bottom - top < 2) {
        filledBox(x1, y1, x2, y2, colour);
        return true;
    }
    filledBox(left, top, right, top, colour);
    filledBox(left, bottom, right, bottom, colour);
    // The sides skip the corner rows already drawn. The size test above guarantees top + 1 <=
    // bottom - 1; otherwise filledBox() would swap the two and draw rows outside the side.
    filledBox(left, top + 1, left, bottom - 1, colour);
    filledBox(right, top + 1, right, bottom - 1, colour);
    // Each filledBox() call moved the position, so it is set again to the caller's second corner.
    m_currentX = x2;
    m_currentY = y2;
    return true;
}

bool Canvas::filledBox(int x1, int y1, int x2, int y2, int colour)
{
    if (!isColour(colour))
        return false;
    m_currentX = x2;
    m_currentY = y2;
    QImage &img = target();
    if (img.isNull())
        return true;
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), m_width - 1);
    const int top = std::max(std::min(y1, y2), 0),
              bottom = std::min(std::max(y1, y2), m_height - 1);
    // A box wholly outside gives an empty range: columns 12 to 15 on a canvas 10 wide become left
    // 12 and right 9.
    if (left > right || top > bottom)
        return true;
    const QRgb rgb = rgbOf(colour);
    for (int y = top; y <= bottom; ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::fill(out + left, out + right + 1, rgb);
    }
    return true;
}

void Canvas::drawImage(int x, int y, const QImage &source)
{
    QImage &img = target();
    if (img.isNull() || source.isNull())
        return;
    // src holds its own reference to the dots, so when source is this canvas's own image,
    // scanLine() detaches the target and the rows read stay unchanged.
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // The 64-bit range keeps extreme positions from overflowing. With y = -4, copying starts at
    // source row 4, which lands on canvas row 0.
    const qint64 y0 = std::max<qint64>(0, -qint64(y)),
                 y1 = std::min<qint64>(src.height(), qint64(m_height) - y);
    const qint64 x0 = std::max<qint64>(0, -qint64(x)),
                 x1 = std::min<qint64>(src.width(), qint64(m_width) - x);
    for (qint64 sy = y0; sy < y1; ++sy) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(int(sy)));
        QRgb *out = reinterpret_cast<QRgb *>(img.scanLine(int(y + sy)));
        for (qint64 sx = x0; sx < x1; ++sx)
            out[x + sx] = in[sx];
    }
}

void Canvas::setAutoRedraw(bool on)
{
    // Without this return, switching off twice would discard what was drawn into m_shown since the
    // first time.
    if (on == m_autoRedraw)
        return;
    m_autoRedraw = on;
    m_shown = on ? QImage() : m_persistent.copy();
}

void Canvas::refresh()
{
    if (!m_autoRedraw)
        m_shown = m_persistent.copy();
}

bool Canvas::loadPicture(const QString &path, QString *error)
{
    const QImage picture = readBmp(path, error);
    if (picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

void Canvas::setPicture(const QImage &picture)
{
    // Converted once here because base() copies the rows as QRgb. A null picture has the same
    // effect as clearPicture().
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    rebuild();
}

void Canvas::clearPicture()
{
    m_picture = QImage();
    rebuild();
}

bool Canvas::saveBmp(const QString &path, QString *error) const
{
    // Drawing done while auto-redraw is off is not saved. A canvas without size still writes a
    // file, holding only the 54-byte header.
    return writeBmp24(path, m_persistent, error);
}
