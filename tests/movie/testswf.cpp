/*
 * Builds a small SWF movie byte by byte from a TestMovie. writeSwf lays down the frame header and
 * then the tags; tag frames each payload, with BitWriter packing the bit fields and u16 and u32
 * writing the little-endian ones. Pixel sizes turn into twips just before they are packed. The
 * eight-byte file header is put together last, because its length field needs the finished body.
 */
#include "tests/movie/testswf.h"

#include <cstdlib>

namespace kxtest
{

namespace
{

constexpr int kTwips = 20;

class BitWriter
{
public:
    // Bits go out most significant first, so bits(1, 4) adds 0001; a byte moves to m_out as soon
    // as it holds eight.
    void bits(quint32 value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            m_byte = quint8(m_byte << 1 | ((value >> i) & 1));
            if (++m_count == 8)
                flush();
        }
    }
    // The mask keeps the low n bits of the two's complement value, so -1 in 2 bits gives 11; a
    // width of 32 has its own case because shifting by 32 is undefined.
    void sbits(qint32 value, int n) { bits(quint32(value) & (n == 32 ? ~0u : (1u << n) - 1), n); }
    QByteArray take()
    {
        // A part-filled last byte is padded with zero bits on the right.
        if (m_count) {
            m_byte = quint8(m_byte << (8 - m_count));
            flush();
        }
        return m_out;
    }

private:
    void flush()
    {
        m_out.append(char(m_byte));
        m_byte = 0;
        m_count = 0;
    }
    QByteArray m_out;
    quint8 m_byte = 0;
    int m_count = 0;
};

// Bits a signed field needs for value.
int signedBits(qint32 value)
{
    // The sign bit counts: 0 fits in 1 bit, while 400 needs 10, as 9 bits end at 255.
    int n = 1;
    while (value < -(1 << (n - 1)) || value >= (1 << (n - 1)))
        ++n;
    return n;
}

void u16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void u32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void tag(QByteArray &out, quint16 code, const QByteArray &data)
{
    // A size of 63 in the low six bits announces a 32-bit length, so a 63-byte payload already
    // takes the long form.
    if (data.size() < 0x3f) {
        u16(out, quint16(code << 6 | data.size()));
    } else {
        u16(out, quint16(code << 6 | 0x3f));
        u32(out, quint32(data.size()));
    }
    out.append(data);
}

QByteArray rect(int xmin, int xmax, int ymin, int ymax)
{
    int n = 0;
    for (int v : { xmin, xmax, ymin, ymax })
        n = std::max(n, signedBits(v));
    BitWriter w;
    w.bits(quint32(n), 5);
    for (int v : { xmin, xmax, ymin, ymax })
        w.sbits(v, n);
    return w.take();
}

QByteArray translate(QPoint p)
{
    const int x = p.x() * kTwips;
    const int y = p.y() * kTwips;
    const int n = std::max(signedBits(x), signedBits(y));
    BitWriter w;
    w.bits(0, 1); // no scale
    w.bits(0, 1); // no rotation
    w.bits(quint32(n), 5);
    w.sbits(x, n);
    w.sbits(y, n);
    return w.take();
}

QByteArray rgb(const QColor &c)
{
    QByteArray out;
    out.append(char(c.red()));
    out.append(char(c.green()));
    out.append(char(c.blue()));
    return out;
}

// The box from (0,0), drawn clockwise with the fill on the edges' right.
QByteArray defineBox(const TestMovie &movie)
{
    const int w = movie.box.width() * kTwips;
    const int h = movie.box.height() * kTwips;
    QByteArray data;
    u16(data, 1); // shape id
    data.append(rect(0, w, 0, h));
    data.append(char(1)); // one fill style
    data.append(char(0)); // solid
    data.append(rgb(movie.boxColour));
    data.append(char(0)); // no line styles
    BitWriter s;
    s.bits(1, 4); // fill style index bits
    s.bits(0, 4); // line style index bits
    // Style change: move to the corner, fill style 1 on.
    s.bits(0, 1);
    // The flags set are fill style 1 and move-to, so a move and one fill index follow.
    s.bits(0b00101, 5);
    s.bits(1, 5);
    s.sbits(0, 1);
    s.sbits(0, 1);
    s.bits(1, 1);
    auto edge = [&s](bool vertical, qint32 delta) {
        const int n = std::max(2, signedBits(delta));
        s.bits(1, 1); // edge
        s.bits(1, 1); // straight
        // The width is stored less 2 in four bits, hence the floor of 2 above; a 400-twip edge has
        // n = 10 and stores 8.
        s.bits(quint32(n - 2), 4);
        s.bits(0, 1); // not general
        s.bits(vertical ? 1 : 0, 1);
        s.sbits(delta, n);
    };
    edge(false, w);
    edge(true, h);
    edge(false, -w);
    edge(true, -h);
    s.bits(0, 6); // end of shape
    data.append(s.take());
    return data;
}

} // namespace

TestMovie movingBox()
{
    TestMovie movie;
    for (int i = 0; i < 10; ++i)
        movie.places.append(QPoint(10 + 10 * i, 30));
    return movie;
}

QByteArray writeSwf(const TestMovie &movie)
{
    QByteArray body = rect(0, movie.stage.width() * kTwips, 0, movie.stage.height() * kTwips);
    // The rate is 8.8 fixed point: 12 becomes 0x0C00.
    u16(body, quint16(movie.frameRate << 8));
    u16(body, quint16(movie.places.size()));
    if (movie.version >= 8) {
        QByteArray attributes;
        u32(attributes, movie.actionScript3 ? 0x08 : 0x00);
        tag(body, 69, attributes);
    }
    tag(body, 9, rgb(movie.background));
    tag(body, 2, defineBox(movie));
    for (int i = 0; i < movie.places.size(); ++i) {
        QByteArray place;
        place.append(char(i == 0 ? 0x06 : 0x05)); // first: character and matrix; then move
        u16(place, 1); // depth
        if (i == 0)
            u16(place, 1); // shape id
        place.append(translate(movie.places[i]));
        tag(body, 26, place);
        tag(body, 1, {});
    }
    tag(body, 0, {});

    QByteArray file("FWS");
    file.append(char(movie.version));
    // The length counts the eight header bytes as well.
    u32(file, quint32(body.size() + 8));
    return file + body;
}

} // namespace kxtest
