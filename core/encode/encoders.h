#pragma once
// Page bitmaps: the dots of the preview picture, eight to a byte (leftmost dot in bit 7), row by
// row of each colour plane in the order the board type's controller reads them.
#include "core/serial/serial_port.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

namespace encode
{

// A dot's colour as the preview canvas gives it: 0x00BBGGRR; -1 outside the picture.
qint32 dotColor(const QImage &page, int x, int y);

struct ColorParts {
    int r = 0; // pixr
    int g = 0; // pixg
    int b = 0; // pixb
    bool operator==(const ColorParts &o) const { return r == o.r && g == o.g && b == o.b; }
};

// Splits a dot's colour by division with the remainder taking the dividend's sign, so -1
// gives red -1 (green -1 with the swap) and lights no plane whose threshold is 0 or more.
// `swap` exchanges red and green.
ColorParts SPLITCOLOR(qint32 pixcolor, bool swap);

enum class Plane { Red, Green, Blue };

// How a board type lays its page out on the wire.
enum class Layout {
    None, // no encoder: no bitmap, although the page header counts the page
    Color, // red rows 0..H-1, then green rows 0..H-1
    Mono, // red rows 0..H-1
    ColorRows, // for each row: red row, green row
    MonoHalves, // for i < P: red row i, red row i+16
    ColorHalves, // for i < P: red i, red i+16, green i, green i+16
    Rgb, // red, green and blue rows 0..H-1
};

// The main program knows board types 0..10; the automatic sender's table ends at 9 (no full
// colour board).
constexpr int kLastBoardType = 10;
constexpr int kLastAutoBoardType = 9;

struct EncodeParams {
    int boardType = -1; // index of the board-type list, -1 when none is chosen
    double scrlen = 0; // sign length / 8, fractional when the length is no multiple of 8
    double scrwid = 0; // sign height in dots
    double minR = 40; // a part lights its plane when greater than the minimum
    double minG = 40;
    double minB = 40;
    bool inverse = false; // every filled byte sent as 255 - byte
    bool swap = false; // red and green exchanged in every dot
    int lastBoardType = kLastBoardType;
};

Layout layoutFor(int boardType, int lastBoardType = kLastBoardType);

// The most bytes a row and the most rows a plane may have; the boxes of the main program hold
// far fewer, and a page beyond them is refused instead of being sent for hours.
constexpr int kMostRowBytes = 1 << 20;
constexpr int kMostRows = 1 << 20;

// N, the bytes of every row write: (scrlen - 1) rounded, halves to even, plus 1. Nothing when
// that is below 1 (a sign shorter than 4 dots), which no row can be sized for.
std::optional<int> rowBytes(double scrlen);
// W, the bytes that carry dots: the whole part of scrlen, 0 to kMostRowBytes. The last (length mod
// 8) dots of a row are never sent; when N = W + 1 the last byte stays 0x00, also with inverse
// colours.
int filledBytes(double scrlen);

struct RowRef {
    Plane plane;
    int y;
    bool operator==(const RowRef &o) const { return plane == o.plane && y == o.y; }
};

// The rows of one page bitmap in wire order for `params`' board type (empty for Layout::None,
// and for a height of more than kMostRows rows).
QList<RowRef> rowOrder(const EncodeParams &params);

// One row of one plane: W filled bytes then zeros up to `n` bytes.
QByteArray encodeRow(const QImage &page, int y, Plane plane, const EncodeParams &params, int n);

// The whole page bitmap, one N-byte array per row; nothing when the sign is too short, or so
// high that it has more than kMostRows rows.
std::optional<QList<QByteArray>> encodePage(const QImage &page, const EncodeParams &params);

// The board-type table: the encoder of `params.boardType` writes the page bitmap to `port`, its
// rows back to back in one write (nothing paces them but the baud rate, so the line carries what
// a write per row gives); a board type outside the table, or a page of no rows, writes nothing.
// Returns the write's failure; a page that encodePage refuses fails before anything is written.
// The caller lets pending events run once before, as the encoders did.
serial::Status sendPage(serial::SerialPort &port, const QImage &page, const EncodeParams &params);

// The encoders by their own names; each writes its layout whatever the board type says, and
// reads the board type only for the row count where the layout depends on it (24 and 32 dots
// high boards).
serial::Status SENDCOLOR(serial::SerialPort &port, const QImage &page, const EncodeParams &params);
serial::Status SENDMONO(serial::SerialPort &port, const QImage &page, const EncodeParams &params);
serial::Status SENDCOLORROWS(
    serial::SerialPort &port, const QImage &page, const EncodeParams &params);
serial::Status SENDMONOHALVES(
    serial::SerialPort &port, const QImage &page, const EncodeParams &params);
serial::Status SENDCOLORHALVES(
    serial::SerialPort &port, const QImage &page, const EncodeParams &params);
serial::Status SENDRGB(serial::SerialPort &port, const QImage &page, const EncodeParams &params);

} // namespace encode
