/*
 * Checks readSwf, prepareMovie and controlActionTag, mostly against movies made by writeSwf. The
 * helpers take the results apart on their own: toCws and inflateCws pack and unpack a compressed
 * body, firstShowFrame finds the expected place of insertion, and walkActions lists what the
 * script pushes. The rewrite tests then compare whole bodies, so a byte changed outside the
 * inserted tag fails them.
 */
#include "forms/ruffle/swf/swfmovie.h"
#include "tests/movie/testswf.h"

#include <QtEndian>
#include <gtest/gtest.h>

using forms::MovieError;
using namespace forms::swf;

namespace
{

// The length stands at bytes 4 to 7 and counts the uncompressed file, header included, for CWS as
// well.
quint32 lengthField(const QByteArray &file)
{
    return qFromLittleEndian<quint32>(file.constData() + 4);
}

QByteArray toCws(const QByteArray &fws)
{
    QByteArray out = fws.left(8);
    out[0] = 'C';
    // qCompress puts a four-byte big-endian size before the zlib stream; SWF has no such prefix,
    // so it is cut off.
    return out + qCompress(fws.mid(8)).mid(4);
}

QByteArray inflateCws(const QByteArray &cws)
{
    QByteArray stream(4, 0);
    // qUncompress expects that size prefix, so it is rebuilt from the length field less the eight
    // header bytes.
    qToBigEndian<quint32>(lengthField(cws) - 8, stream.data());
    return qUncompress(stream + cws.mid(8));
}

// Offset of the first ShowFrame tag header in a movie written by writeSwf (body offset).
qsizetype firstShowFrame(const QByteArray &body)
{
    const int nbits = quint8(body[0]) >> 3;
    // The frame rectangle is a 5-bit width and four fields of that width, rounded up to whole
    // bytes; 4 more bytes hold frame rate and count. With nbits 13 that is 57 bits, so 8 bytes,
    // and the tags start at 12.
    qsizetype pos = (5 + 4 * nbits + 7) / 8 + 4;
    while (pos + 2 <= body.size()) {
        const quint16 head = quint16(quint8(body[pos]) | quint8(body[pos + 1]) << 8);
        qsizetype length = head & 0x3f;
        qsizetype data = pos + 2;
        if (length == 0x3f) {
            length = qFromLittleEndian<quint32>(body.constData() + pos + 2);
            data += 4;
        }
        if (head >> 6 == 1)
            return pos;
        pos = data + length;
    }
    return -1;
}

// Walks AVM1 actions, checking every record's length, and collects the pushed strings.
bool walkActions(const QByteArray &code, qsizetype from, qsizetype to, QStringList &strings)
{
    qsizetype pos = from;
    while (pos < to) {
        const quint8 op = quint8(code[pos++]);
        // Action codes below 0x80 are a single byte; the others carry a 16-bit length and a
        // record.
        if (op < 0x80)
            continue;
        if (pos + 2 > to)
            return false;
        const quint16 length = quint16(quint8(code[pos]) | quint8(code[pos + 1]) << 8);
        pos += 2;
        if (pos + length > to)
            return false;
        const QByteArray record = code.mid(pos, length);
        // 0x96 is a push, whose record may hold several typed values in a row. Types other than
        // string, integer and null fail the walk, since the loop could not tell where the next
        // value starts.
        if (op == 0x96) {
            for (qsizetype i = 0; i < record.size();) {
                const quint8 type = quint8(record[i++]);
                if (type == 0) {
                    const qsizetype end = record.indexOf('\0', i);
                    if (end < 0)
                        return false;
                    strings << QString::fromLatin1(record.mid(i, end - i));
                    i = end + 1;
                } else if (type == 7) {
                    // Integers join the list as text, so a pushed 1 and a pushed "1" look alike in
                    // it.
                    strings << QString::number(qFromLittleEndian<qint32>(record.constData() + i));
                    i += 4;
                } else if (type == 2) {
                    strings << QStringLiteral("null");
                } else {
                    return false;
                }
            }
        }
        pos += length;
        if (op == 0x9b) {
            // The function's body follows the record; its size is the record's last field.
            const quint16 size
                = quint16(quint8(record[length - 2]) | quint8(record[length - 1]) << 8);
            strings << QStringLiteral("function{");
            // The recursion is held to the body's own range, so a function whose actions overrun
            // its stated size is refused.
            if (pos + size > to || !walkActions(code, pos, pos + size, strings))
                return false;
            strings << QStringLiteral("}");
            pos += size;
        }
    }
    return pos == to;
}

} // namespace

TEST(SwfRead, TheTestMovieReadsBack)
{
    const SwfRead read = readSwf(kxtest::writeSwf(kxtest::movingBox()));
    ASSERT_EQ(read.error, MovieError::None);
    EXPECT_EQ(read.info.compression, 'F');
    EXPECT_EQ(read.info.version, 8);
    EXPECT_EQ(read.info.width, 160);
    EXPECT_EQ(read.info.height, 80);
    EXPECT_EQ(read.info.frameRate, 12.0);
    EXPECT_EQ(read.info.frameCount, 10);
    EXPECT_EQ(read.info.background, 0xffffff);
    EXPECT_FALSE(read.info.actionScript3);
}

TEST(SwfRead, RefusesWhatItCannotDrive)
{
    const QByteArray good = kxtest::writeSwf(kxtest::movingBox());
    kxtest::TestMovie as3 = kxtest::movingBox();
    as3.version = 9;
    as3.actionScript3 = true;
    QByteArray zws = good;
    zws[0] = 'Z';
    // Twenty bytes take off the End tag, the tenth frame's 11 bytes and 7 more, which leaves the
    // ninth frame's PlaceObject2 with 2 of the 7 data bytes its header promises.
    QByteArray cutInTag = good.left(good.size() - 20);
    QByteArray brokenCws = toCws(good);
    // Eight header bytes and 12 of the zlib stream remain.
    brokenCws.truncate(20);
    QByteArray hugeLength = toCws(good);
    // The header now claims nearly 4 GiB, while the stream stays as it was.
    qToLittleEndian<quint32>(0xfffffff0u, hugeLength.data() + 4);
    const struct {
        const char *name;
        QByteArray file;
        MovieError error;
    } cases[] = {
        { "empty", QByteArray(), MovieError::NotSwf },
        { "picture", QByteArray("GIF89a\x10\x00\x10\x00", 10), MovieError::NotSwf },
        { "short", QByteArray("FWS"), MovieError::NotSwf },
        { "header only", good.left(8), MovieError::Unsupported },
        { "LZMA", zws, MovieError::Unsupported },
        { "tag past the end", cutInTag, MovieError::Unsupported },
        { "broken zlib", brokenCws, MovieError::Unsupported },
        { "length beyond reason", hugeLength, MovieError::Unsupported },
        { "ActionScript 3", kxtest::writeSwf(as3), MovieError::ActionScript3 },
    };
    // prepareMovie has to report the same error as readSwf and hand out no bytes.
    for (const auto &c : cases) {
        EXPECT_EQ(readSwf(c.file).error, c.error) << c.name;
        EXPECT_EQ(prepareMovie(c.file).error, c.error) << c.name;
        EXPECT_TRUE(prepareMovie(c.file).bytes.isEmpty()) << c.name;
    }
}

TEST(SwfRewrite, ControlScriptRegistersEveryCallback)
{
    const QByteArray tag = controlActionTag();
    ASSERT_GE(tag.size(), 6);
    const quint16 head = quint16(quint8(tag[0]) | quint8(tag[1]) << 8);
    EXPECT_EQ(head >> 6, 12); // DoAction
    qsizetype start = 2;
    qsizetype length = head & 0x3f;
    if (length == 0x3f) {
        length = qFromLittleEndian<quint32>(tag.constData() + 2);
        start = 6;
    }
    ASSERT_EQ(start + length, tag.size());
    EXPECT_EQ(tag.back(), '\0');
    QStringList strings;
    ASSERT_TRUE(walkActions(tag, start, tag.size() - 1, strings));
    // Arguments are pushed last to first: the function, null for the instance, the name, then the
    // count 3. The name differs for each callback and stands between null and 3, which is why the
    // expected lists write null themselves and append mid(1).
    const QStringList registration
        = { "null", "3", "flash", "external", "ExternalInterface", "addCallback" };
    // The walk lists pushed values and function bounds, not the other action codes, so the order
    // of the values is what is compared here.
    QStringList expected;
    expected << "function{"
             << "n"
             << "1"
             << "_root"
             << "gotoAndStop"
             << "}"
             << "null"
             << "kxGotoAndStop" << registration.mid(1);
    expected << "function{"
             << "_root"
             << "_currentframe"
             << "}"
             << "null"
             << "kxCurrentFrame" << registration.mid(1);
    expected << "function{"
             << "_root"
             << "_totalframes"
             << "}"
             << "null"
             << "kxTotalFrames" << registration.mid(1);
    expected << "function{"
             << "0"
             << "_root"
             << "play"
             << "}"
             << "null"
             << "kxPlay" << registration.mid(1);
    expected << "function{"
             << "0"
             << "_root"
             << "stop"
             << "}"
             << "null"
             << "kxStop" << registration.mid(1);
    EXPECT_EQ(strings, expected);
}

TEST(SwfRewrite, InsertsTheScriptBeforeTheFirstFrameEnds)
{
    // Versions 4 and 6 are served as 8 and 10 stays 10, while info.version keeps reporting the
    // original.
    const struct {
        int version;
        int served;
    } cases[] = { { 4, 8 }, { 6, 8 }, { 8, 8 }, { 10, 10 } };
    for (const auto &c : cases) {
        kxtest::TestMovie movie = kxtest::movingBox();
        movie.version = c.version;
        const QByteArray original = kxtest::writeSwf(movie);
        for (const bool compressed : { false, true }) {
            const SwfPrepared prepared = prepareMovie(compressed ? toCws(original) : original);
            ASSERT_EQ(prepared.error, MovieError::None) << c.version;
            EXPECT_EQ(prepared.info.version, c.version);
            const QByteArray &out = prepared.bytes;
            EXPECT_EQ(out.left(3), compressed ? QByteArray("CWS") : QByteArray("FWS"));
            EXPECT_EQ(quint8(out[3]), c.served) << c.version;
            // Zlib streams of the same data may differ, so a compressed result is compared after
            // inflating.
            const QByteArray body = compressed ? inflateCws(out) : out.mid(8);
            EXPECT_EQ(lengthField(out), quint32(body.size() + 8));

            const QByteArray originalBody = original.mid(8);
            const qsizetype at = firstShowFrame(originalBody);
            ASSERT_GT(at, 0);
            EXPECT_EQ(body, originalBody.left(at) + controlActionTag() + originalBody.mid(at))
                << c.version << (compressed ? " CWS" : " FWS");
            // The movie itself is still whole and readable.
            const SwfRead again = readSwf(out);
            EXPECT_EQ(again.error, MovieError::None);
            EXPECT_EQ(again.info.frameCount, 10);
        }
    }
}

TEST(SwfRewrite, MovieWithoutFramesGetsTheScriptBeforeItsEnd)
{
    kxtest::TestMovie movie = kxtest::movingBox();
    movie.places.clear();
    const QByteArray original = kxtest::writeSwf(movie);
    const SwfPrepared prepared = prepareMovie(original);
    ASSERT_EQ(prepared.error, MovieError::None);
    // An End tag is code 0 with length 0, two zero bytes; the explicit size is needed because the
    // literal would otherwise count as empty.
    const QByteArray endTag("\0\0", 2);
    EXPECT_EQ(prepared.bytes.mid(8), original.mid(8).chopped(2) + controlActionTag() + endTag);
}
