#include "core/encode/encoders.h"

#include "core/lang/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace encode
{

using serial::SerialPort;
using serial::Status;

qint32 dotColor(const QImage &page, int x, int y)
{
    if (!page.valid(x, y))
        return -1;
    const QRgb c = page.pixel(x, y);
    // QRgb holds red above green above blue, so the parts are reassembled with red in the lowest
    // byte, the order SPLITCOLOR takes apart; alpha is dropped.
    return qint32(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

ColorParts SPLITCOLOR(qint32 pixcolor, bool swap)
{
    ColorParts p;
    // For example 660510 (0x0A141E) gives blue 10 and leaves 5150, which splits into green 20 and
    // red 30.
    p.b = pixcolor / 65536;
    const qint32 v = pixcolor % 65536;
    p.g = v / 256;
    p.r = v % 256;
    if (swap)
        std::swap(p.r, p.g);
    return p;
}

Layout layoutFor(int boardType, int lastBoardType)
{
    // The upper bound comes from the caller: with a last type of 9, board type 10 gets no layout
    // although the switch below knows it.
    if (boardType < 0 || boardType > lastBoardType)
        return Layout::None;
    switch (boardType) {
    case 0:
        return Layout::Color;
    case 1:
    case 3:
    case 6:
    case 8:
        return Layout::Mono;
    case 2:
    case 7:
    case 9:
        return Layout::ColorRows;
    case 4:
        return Layout::MonoHalves;
    case 5:
        return Layout::ColorHalves;
    case 10:
        return Layout::Rgb;
    default:
        return Layout::None;
    }
}

std::optional<int> rowBytes(double scrlen)
{
    const double n = lang::roundHalfEven(scrlen - 1) + 1; // 11.5 -> 12, 10.5 -> 10
    if (!(n >= 1) || n > kMostRowBytes)
        return std::nullopt;
    return int(n);
}

int filledBytes(double scrlen)
{
    return lang::clampedFloor(scrlen, 0, kMostRowBytes);
}

namespace
{

// Rows of a plane: the whole part of the height, none for a height below 1 row; nothing for
// a height that no page can be sent in, rather than a page of no rows.
std::optional<int> wholeRows(double v)
{
    if (!(v < kMostRows + 1.0))
        return std::nullopt;
    return lang::clampedFloor(v, 0, kMostRows);
}

// Rows per plane of the row-wise layouts: the 24 and 32 dots high boards always send that
// many, rows below the picture dark, rows of the picture below them not at all.
int planeRows(const EncodeParams &params, int h)
{
    switch (params.boardType) {
    case 6:
    case 7:
        return 24;
    case 8:
    case 9:
        return 32;
    default:
        return h;
    }
}

// The second row of a pair lies 16 rows below the first, whatever the height.
constexpr int kHalfOffset = 16;

std::optional<QList<RowRef>> rowsOf(Layout layout, const EncodeParams &params)
{
    const std::optional<int> height = wholeRows(params.scrwid);
    if (!height)
        return std::nullopt;
    QList<RowRef> rows;
    const int h = *height;
    // An odd height loses its last row here: 33 gives 16 pairs, as 32 does, covering rows 0 to 31.
    const int pairs = h / 2;
    auto plane = [&rows](Plane p, int count) {
        for (int y = 0; y < count; ++y)
            rows.append({ p, y });
    };
    switch (layout) {
    case Layout::None:
        break;
    case Layout::Color:
        plane(Plane::Red, h);
        plane(Plane::Green, h);
        break;
    case Layout::Mono:
        plane(Plane::Red, planeRows(params, h));
        break;
    case Layout::ColorRows:
        for (int y = 0, n = planeRows(params, h); y < n; ++y) {
            rows.append({ Plane::Red, y });
            rows.append({ Plane::Green, y });
        }
        break;
    case Layout::MonoHalves:
        for (int i = 0; i < pairs; ++i) {
            rows.append({ Plane::Red, i });
            rows.append({ Plane::Red, i + kHalfOffset });
        }
        break;
    case Layout::ColorHalves:
        for (int i = 0; i < pairs; ++i) {
            rows.append({ Plane::Red, i });
            rows.append({ Plane::Red, i + kHalfOffset });
            rows.append({ Plane::Green, i });
            rows.append({ Plane::Green, i + kHalfOffset });
        }
        break;
    case Layout::Rgb:
        plane(Plane::Red, h);
        plane(Plane::Green, h);
        plane(Plane::Blue, h);
        break;
    }
    return rows;
}

bool lit(const ColorParts &parts, Plane plane, const EncodeParams &params)
{
    // The comparison is strict, so a part of exactly 40 stays dark at a threshold of 40.
    switch (plane) {
    case Plane::Red:
        return parts.r > params.minR;
    case Plane::Green:
        return parts.g > params.minG;
    case Plane::Blue:
        return parts.b > params.minB;
    }
    return false;
}

QImage readable(const QImage &page)
{
    // Both formats store a dot as one 32-bit value, so they pass through unconverted; other
    // pictures are converted once here, before the loops that read single dots.
    if (page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32)
        return page;
    return page.convertToFormat(QImage::Format_RGB32);
}

// The plane's test of every dot, made once a row: for a dot of the picture, whether each value
// 0..255 of the part the plane reads lights it; for a dot outside, whether -1 split does.
class PlaneTest
{
public:
    PlaneTest(Plane plane, const EncodeParams &params)
    {
        // SPLITCOLOR of 0x00BBGGRR, with red and green exchanged by the swap.
        switch (plane) {
        case Plane::Red:
            m_shift = params.swap ? 8 : 16;
            break;
        case Plane::Green:
            m_shift = params.swap ? 16 : 8;
            break;
        case Plane::Blue:
            m_shift = 0;
            break;
        }
        for (int v = 0; v < 256; ++v) {
            ColorParts parts;
            parts.r = parts.g = parts.b = v;
            m_lit[size_t(v)] = lit(parts, plane, params);
        }
        m_outsideLit = lit(SPLITCOLOR(-1, params.swap), plane, params);
    }
    bool lights(QRgb dot) const { return m_lit[(dot >> m_shift) & 0xFF]; }
    bool outsideLit() const { return m_outsideLit; }

private:
    int m_shift = 16;
    std::array<bool, 256> m_lit {};
    bool m_outsideLit = false;
};

// W filled bytes of row y into out; `img` is readable().
void fillRow(const QImage &img, int y, const PlaneTest &test, bool inverse, int w, char *out)
{
    const QRgb *line = y >= 0 && y < img.height()
        ? reinterpret_cast<const QRgb *>(img.constScanLine(y))
        : nullptr;
    const qint64 inside = line ? std::min<qint64>(img.width(), qint64(w) * 8) : 0;
    qint64 x = 0;
    for (int k = 0; k < w; ++k) {
        int byte = 0;
        for (int bit = 128; bit > 0; bit /= 2, ++x)
            if (x < inside ? test.lights(line[x]) : test.outsideLit())
                byte += bit;
        if (inverse)
            byte = 255 - byte;
        out[k] = char(byte);
    }
}

// The page bitmap: the rows of `order`, each `n` bytes, back to back.
QByteArray encodeBitmap(
    const QImage &page, const QList<RowRef> &order, const EncodeParams &params, int n)
{
    const QImage img = readable(page);
    const int w = qMin(filledBytes(params.scrlen), n);
    const PlaneTest tests[]
        = { { Plane::Red, params }, { Plane::Green, params }, { Plane::Blue, params } };
    QByteArray bitmap(qsizetype(order.size()) * n, '\0');
    char *out = bitmap.data();
    for (const RowRef &r : order) {
        fillRow(img, r.y, tests[int(r.plane)], params.inverse, w, out);
        out += n;
    }
    return bitmap;
}

std::optional<QList<QByteArray>> encodeRows(
    const QImage &page, const std::optional<QList<RowRef>> &order, const EncodeParams &params)
{
    const std::optional<int> n = rowBytes(params.scrlen);
    if (!n || !order)
        return std::nullopt;
    const QByteArray bitmap = encodeBitmap(page, *order, params, *n);
    QList<QByteArray> rows;
    rows.reserve(order->size());
    for (qsizetype i = 0; i < order->size(); ++i)
        rows.append(bitmap.mid(i * *n, *n));
    return rows;
}

// The rows leave back to back with nothing between them, so the whole bitmap goes in one write:
// the line carries the same bytes at the same settings, and the port is not asked row by row.
Status writeRows(SerialPort &port, const QImage &page, Layout layout, const EncodeParams &params)
{
    const std::optional<QList<RowRef>> order = rowsOf(layout, params);
    if (!order)
        return Status::failure(QStringLiteral("a sign of height %1 dots has too many rows to send")
                                   .arg(params.scrwid));
    const std::optional<int> n = rowBytes(params.scrlen);
    if (!n)
        return Status::failure(
            QStringLiteral("a sign of length %1 dots has no row to send").arg(params.scrlen * 8));
    if (order->isEmpty())
        return Status::success();
    return port.write(encodeBitmap(page, *order, params, *n));
}

} // namespace

QList<RowRef> rowOrder(const EncodeParams &params)
{
    // A refused height and a layout without rows both end as an empty list here; encodePage keeps
    // them apart.
    return rowsOf(layoutFor(params.boardType, params.lastBoardType), params)
        .value_or(QList<RowRef>());
}

QByteArray encodeRow(const QImage &page, int y, Plane plane, const EncodeParams &params, int n)
{
    return encodeBitmap(page, { { plane, y } }, params, n);
}

std::optional<QList<QByteArray>> encodePage(const QImage &page, const EncodeParams &params)
{
    return encodeRows(
        page, rowsOf(layoutFor(params.boardType, params.lastBoardType), params), params);
}

Status sendPage(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    switch (layoutFor(params.boardType, params.lastBoardType)) {
    case Layout::None:
        // A board type without a layout is a success with nothing written, not an error.
        return Status::success();
    case Layout::Color:
        return SENDCOLOR(port, page, params);
    case Layout::Mono:
        return SENDMONO(port, page, params);
    case Layout::ColorRows:
        return SENDCOLORROWS(port, page, params);
    case Layout::MonoHalves:
        return SENDMONOHALVES(port, page, params);
    case Layout::ColorHalves:
        return SENDCOLORHALVES(port, page, params);
    case Layout::Rgb:
        return SENDRGB(port, page, params);
    }
    return Status::success();
}

Status SENDCOLOR(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    // A height of 16 makes 32 writes, the whole red plane before the first green row.
    return writeRows(port, page, Layout::Color, params);
}

Status SENDMONO(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    return writeRows(port, page, Layout::Mono, params);
}

Status SENDCOLORROWS(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    // Red and green of a row go out next to each other, so a failed write can leave the page
    // ending between the two.
    return writeRows(port, page, Layout::ColorRows, params);
}

Status SENDMONOHALVES(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    return writeRows(port, page, Layout::MonoHalves, params);
}

Status SENDCOLORHALVES(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    // Each pair takes four writes, so a height of 32 makes 64.
    return writeRows(port, page, Layout::ColorHalves, params);
}

Status SENDRGB(SerialPort &port, const QImage &page, const EncodeParams &params)
{
    // Three full planes follow each other, so a height of 16 makes 48 writes.
    return writeRows(port, page, Layout::Rgb, params);
}

} // namespace encode
