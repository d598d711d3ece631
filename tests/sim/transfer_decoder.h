#pragma once
// Reads a byte stream from the line the way a controller does: frames of address byte,
// optional preamble, command header and payload; page transfers are taken apart into page
// header, page bitmaps and clock block for a given board type and sign size.
//
// The decoder cannot see parity bits: it tells the address byte from the data by position
// only, as a controller that missed the ninth bit would.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace sim
{

struct SignGeometry {
    int boardType = 1;
    int length = 64; // dots
    int height = 16; // dots
};

enum class Plane { Red, Green, Blue };

// Bytes per row write for a sign length in dots (the last byte of a row may be padding).
int rowBytesFor(int length);

struct DecodedPage {
    struct Row {
        Plane plane;
        int y;
        QByteArray bytes;
    };
    QList<Row> rows; // in the order they came

    // The dot as the page carries it; false for a row the page does not carry.
    bool lit(Plane plane, int x, int y) const;
    // The picture as the controller shows it: a dot red where the red plane is lit, green
    // where the green one is, blue for blue (red and green together give yellow).
    QImage picture(int length, int height) const;
    // The bytes of one plane's row y; empty when the page does not carry it.
    QByteArray row(Plane plane, int y) const;
};

struct ClockReading {
    int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
    int text2 = 0, clock12 = 0, clocklang = 0;
};

struct DecodedFrame {
    quint8 address = 0;
    bool preamble = false;
    quint8 command = 0;
    bool complete = false; // a page transfer whose clock block is in; other frames never are

    // Page transfer (command 0xAA).
    int pageCount = 0;
    QByteArray modes;
    QList<DecodedPage> pages;
    QByteArray clock; // the 18 bytes, once complete
    ClockReading clockReading() const;

    // Every other command: the bytes after the header so far (their end cannot be told).
    QByteArray payload;
};

// The frames of `stream`, the last one possibly incomplete. After a complete page transfer
// the next byte starts a new frame; a frame of another command takes the rest of the stream.
QList<DecodedFrame> decodeStream(const QByteArray &stream, const SignGeometry &geometry);

// The head of a frame starting at `pos`: the address byte, a preamble of ten 55 AA pairs when
// there is one, and 0x55 with the command byte.
struct FrameHead {
    enum class Kind {
        Incomplete, // the bytes so far end inside the head
        Unknown, // no 0x55 where the header must start: `next` is where the rest begins
        Frame, // `next` is the first byte after the command
    };
    Kind kind = Kind::Incomplete;
    quint8 address = 0;
    bool preamble = false;
    quint8 command = 0;
    qsizetype next = 0;
};
FrameHead readFrameHead(const QByteArray &stream, qsizetype pos);

// The rows of one page bitmap in the order the board type sends them; empty for a board
// type that sends none.
struct RowSlot {
    Plane plane;
    int y;
};
QList<RowSlot> pageRowsFor(const SignGeometry &geometry);

} // namespace sim
