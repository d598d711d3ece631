/*
 * Turns a raw byte stream into frames, and page transfers further into bitmap rows and a clock
 * block. decodeStream takes the row order from pageRowsFor and the row size from rowBytesFor, then
 * walks the stream with a single position, calling readFrameHead where a frame starts. Boundaries
 * inside a page transfer follow from sizes alone, so the geometry has to match the sender's or
 * later bytes can land in the wrong place. A stream that ends early leaves a last frame holding
 * what could be read. Row bytes become dots later, when lit or picture is called.
 */
#include "tests/sim/transfer_decoder.h"

#include <cmath>

namespace sim
{

int rowBytesFor(int length)
{
    // 64 dots give 8 - 1 = 7, so 8 bytes; 60 give 6.5, rounded to 6, so 7 bytes; 68 give 7.5,
    // rounded to 8, so 9 bytes. This relies on the default rounding mode.
    return int(std::nearbyint(length / 8.0 - 1)) + 1; // halves to even, as the sender sizes it
}

// decodeStream hands the incoming rows to these slots one by one, so the order here decides which
// plane and y a row gets.
QList<RowSlot> pageRowsFor(const SignGeometry &g)
{
    QList<RowSlot> rows;
    const int h = qMax(g.height, 0);
    auto plane = [&rows](Plane p, int n) {
        for (int y = 0; y < n; ++y)
            rows.append({ p, y });
    };
    auto pairs = [&rows](int n) {
        for (int y = 0; y < n; ++y) {
            rows.append({ Plane::Red, y });
            rows.append({ Plane::Green, y });
        }
    };
    switch (g.boardType) {
    case 0:
        plane(Plane::Red, h);
        plane(Plane::Green, h);
        break;
    case 1:
    case 3:
        plane(Plane::Red, h);
        break;
    case 2:
        pairs(h);
        break;
    case 4:
        // With height 32 the order is 0, 16, 1, 17 and so on to 15, 31.
        for (int i = 0; i < h / 2; ++i) {
            rows.append({ Plane::Red, i });
            rows.append({ Plane::Red, i + 16 });
        }
        break;
    case 5:
        for (int i = 0; i < h / 2; ++i) {
            rows.append({ Plane::Red, i });
            rows.append({ Plane::Red, i + 16 });
            rows.append({ Plane::Green, i });
            rows.append({ Plane::Green, i + 16 });
        }
        break;
    case 6:
        // Types 6 to 9 have a fixed number of rows; the height is ignored.
        plane(Plane::Red, 24);
        break;
    case 7:
        pairs(24);
        break;
    case 8:
        plane(Plane::Red, 32);
        break;
    case 9:
        pairs(32);
        break;
    case 10:
        plane(Plane::Red, h);
        plane(Plane::Green, h);
        plane(Plane::Blue, h);
        break;
    default:
        break;
    }
    return rows;
}

QByteArray DecodedPage::row(Plane plane, int y) const
{
    for (const Row &r : rows)
        if (r.plane == plane && r.y == y)
            return r.bytes;
    return QByteArray();
}

bool DecodedPage::lit(Plane plane, int x, int y) const
{
    const QByteArray r = row(plane, y);
    // The test for negative x is needed because -1 / 8 is 0 and would pass as the first byte. A
    // row the page lacks is empty and fails the size test.
    if (x < 0 || x / 8 >= r.size())
        return false;
    // Bit 7 is the leftmost dot: x = 10 reads byte 1 shifted right by 5.
    return (quint8(r[x / 8]) >> (7 - x % 8)) & 1;
}

QImage DecodedPage::picture(int length, int height) const
{
    QImage img(length, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < length; ++x)
            img.setPixel(x, y,
                qRgb(lit(Plane::Red, x, y) ? 255 : 0, lit(Plane::Green, x, y) ? 255 : 0,
                    lit(Plane::Blue, x, y) ? 255 : 0));
    return img;
}

ClockReading DecodedFrame::clockReading() const
{
    ClockReading c;
    if (clock.size() < 18)
        return c;
    auto d = [this](int i) { return int(quint8(clock[i])); };
    // The digits are plain values, not ASCII: bytes 2, 0, 2, 4 give 2024.
    c.year = d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3);
    c.month = d(4) * 10 + d(5);
    c.day = d(6) * 10 + d(7);
    c.weekday = d(8);
    c.hour = d(9) * 10 + d(10);
    c.minute = d(11) * 10 + d(12);
    c.second = d(13) * 10 + d(14);
    c.text2 = d(15);
    c.clock12 = d(16);
    c.clocklang = d(17);
    return c;
}

namespace
{

quint8 at(const QByteArray &s, qsizetype i)
{
    // Where char is signed, 0xAA would compare as a negative number without this cast.
    return quint8(s[i]);
}

// Is there a preamble after the address at `pos`? Nothing yet when the bytes so far cannot
// tell (fewer than 22 bytes that all fit ten 55 AA pairs and 0x55).
enum class Preamble { Yes, No, Undecided };

Preamble preambleAt(const QByteArray &s, qsizetype pos)
{
    // The 21st byte is the header's 0x55. A header without preamble can also start 55 AA, so two
    // such bytes stay undecided; 55 AA 03 is settled as No by the third.
    for (int i = 0; i < 21; ++i) {
        if (pos + i >= s.size())
            return Preamble::Undecided;
        const quint8 want = (i % 2 == 0) ? 0x55 : 0xAA;
        if (at(s, pos + i) != want)
            return Preamble::No;
    }
    return Preamble::Yes;
}

} // namespace

FrameHead readFrameHead(const QByteArray &s, qsizetype pos)
{
    // `pos` must lie inside the stream, as the address is read without a check.
    FrameHead h;
    h.address = at(s, pos++);
    const Preamble p = preambleAt(s, pos);
    if (p == Preamble::Undecided)
        return h;
    if (p == Preamble::Yes) {
        h.preamble = true;
        pos += 20;
    }
    if (pos + 2 > s.size())
        return h;
    if (at(s, pos) != 0x55) {
        h.kind = FrameHead::Kind::Unknown;
        // `next` stays on the byte that is not 0x55, so the caller keeps it in the payload.
        h.next = pos;
        return h;
    }
    h.kind = FrameHead::Kind::Frame;
    h.command = at(s, pos + 1);
    h.next = pos + 2;
    return h;
}

QList<DecodedFrame> decodeStream(const QByteArray &s, const SignGeometry &g)
{
    QList<DecodedFrame> frames;
    const QList<RowSlot> rowSlots = pageRowsFor(g);
    const int n = rowBytesFor(g.length);
    qsizetype pos = 0;
    while (pos < s.size()) {
        DecodedFrame f;
        const FrameHead head = readFrameHead(s, pos);
        f.address = head.address;
        f.preamble = head.preamble;
        if (head.kind == FrameHead::Kind::Incomplete) {
            frames.append(f);
            break;
        }
        if (head.kind == FrameHead::Kind::Unknown) {
            // Not a frame this decoder knows: keep the rest as payload.
            f.payload = s.mid(head.next);
            frames.append(f);
            break;
        }
        f.command = head.command;
        pos = head.next;
        if (f.command != 0xAA) {
            f.payload = s.mid(pos);
            frames.append(f);
            break;
        }
        if (pos >= s.size()) {
            frames.append(f);
            break;
        }
        f.pageCount = at(s, pos++);
        f.modes = s.mid(pos, f.pageCount);
        pos += f.modes.size();
        bool short_ = f.modes.size() < f.pageCount;
        for (int page = 0; page < f.pageCount && !short_ && !rowSlots.isEmpty(); ++page) {
            DecodedPage dp;
            for (const RowSlot &slot : rowSlots) {
                // Rows are taken whole or not at all. The page cut short is still appended below
                // with the rows it got.
                if (pos + n > s.size()) {
                    short_ = true;
                    break;
                }
                dp.rows.append({ slot.plane, slot.y, s.mid(pos, n) });
                pos += n;
            }
            f.pages.append(dp);
        }
        // A board type without rows gets here straight after the modes, and so does a page count
        // of 0.
        if (!short_) {
            f.clock = s.mid(pos, 18);
            pos += f.clock.size();
            f.complete = f.clock.size() == 18;
        }
        frames.append(f);
        if (!f.complete)
            break;
    }
    return frames;
}

} // namespace sim
