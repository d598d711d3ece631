/*
 * Checks how SWF movies are read from disk, parsed, refused with an error and a fault, and
 * rewritten with a control script ahead of the first frame's end. The movies come from writeSwf
 * and are then cut, lengthened, relabelled or compressed to make the cases. Expected output is put
 * together from the input bytes and controlActionTag(), and the result is read back by readSwf as
 * well as by the separate walkers here and in swftags.h, so that an error shared by reader and
 * rewriter would still show.
 */
#include "forms/ruffle/swf/swfmovie.h"
#include "tests/movie/swftags.h"
#include "tests/movie/testswf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

using forms::MovieError;
using forms::swf::SwfFault;
using namespace forms::swf;

namespace
{

// The header is three signature bytes, a version byte and this little-endian length, which counts
// the whole uncompressed movie with its 8 header bytes. The file must have at least those 8 bytes.
quint32 lengthField(const QByteArray &file)
{
    return qFromLittleEndian<quint32>(file.constData() + 4);
}

// Only the signature and the body change; the length field counts uncompressed bytes and so stays
// right. qCompress puts a 4-byte size before the zlib stream that SWF does not have, hence the
// mid(4).
QByteArray toCws(const QByteArray &fws)
{
    QByteArray out = fws.left(8);
    out[0] = 'C';
    return out + qCompress(fws.mid(8)).mid(4);
}

// The reverse of toCws: qUncompress wants the big-endian size in front of the stream, so it is
// rebuilt from the length field less the 8 header bytes.
QByteArray inflateCws(const QByteArray &cws)
{
    QByteArray stream(4, 0);
    qToBigEndian<quint32>(lengthField(cws) - 8, stream.data());
    return qUncompress(stream + cws.mid(8));
}

// Offset of the first ShowFrame tag header in a movie written by writeSwf (body offset).
qsizetype firstShowFrame(const QByteArray &body)
{
    // The body opens with the stage rectangle: 5 bits that give a field width, then four fields of
    // that width, padded to a full byte. Frame rate and frame count take 4 bytes more. With 12-bit
    // fields that is (5 + 48 + 7) / 8 + 4 = 11, the offset of the first tag.
    const int nbits = quint8(body[0]) >> 3;
    qsizetype pos = (5 + 4 * nbits + 7) / 8 + 4;
    while (pos + 2 <= body.size()) {
        const quint16 head = quint16(quint8(body[pos]) | quint8(body[pos + 1]) << 8);
        qsizetype length = head & 0x3f;
        qsizetype data = pos + 2;
        // The low six bits of a tag header are its length, the upper ten its code. A length of
        // 0x3f means that the real one follows in 4 bytes.
        if (length == 0x3f) {
            length = qFromLittleEndian<quint32>(body.constData() + pos + 2);
            data += 4;
        }
        // Code 1 is ShowFrame. The offset returned is that of its header, since the script has to
        // go in front of the whole tag.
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
        // 0x96 is the push action, whose record may hold several values, each led by a type byte:
        // 0 is a zero-terminated string, 7 a 32-bit integer, 2 null without data. Other types end
        // the walk as a failure, because the size of their data is not known here.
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
        // 0x9b defines a function. Its record's length leaves out the body, so the body is walked
        // by recursion and then stepped over. The two markers keep it visible in the list which
        // strings belong to a function.
        if (op == 0x9b) {
            // The function's body follows the record; its size is the record's last field.
            const quint16 size
                = quint16(quint8(record[length - 2]) | quint8(record[length - 1]) << 8);
            strings << QStringLiteral("function{");
            if (pos + size > to || !walkActions(code, pos, pos + size, strings))
                return false;
            strings << QStringLiteral("}");
            pos += size;
        }
    }
    return pos == to;
}

} // namespace

// The expected values are the defaults of TestMovie and the ten frames of movingBox(), so they
// have to change together.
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

// A file without a full header or an SWF signature is NotSwf; one that has both but cannot be used
// is Unsupported. ActionScript 3 has an error of its own.
TEST(SwfRead, RefusesWhatItCannotDrive)
{
    const QByteArray good = kxtest::writeSwf(kxtest::movingBox());
    kxtest::TestMovie as3 = kxtest::movingBox();
    as3.version = 9;
    as3.actionScript3 = true;
    QByteArray zws = good;
    zws[0] = 'Z';
    QByteArray cutInTag = good.left(good.size() - 20);
    QByteArray brokenCws = toCws(good);
    // Leaves the 8-byte header and 12 bytes of the zlib stream.
    brokenCws.truncate(20);
    QByteArray hugeLength = toCws(good);
    // Claims almost 4 GiB while the stream itself is whole, so the length field alone must lead to
    // the refusal.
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
    // Reading and preparing must agree on the error, and a refused movie must give no bytes to
    // serve.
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
    // The script may be long enough for the 4-byte length form, which makes the header 6 bytes
    // instead of 2.
    if (length == 0x3f) {
        length = qFromLittleEndian<quint32>(tag.constData() + 2);
        start = 6;
    }
    ASSERT_EQ(start + length, tag.size());
    EXPECT_EQ(tag.back(), '\0');
    QStringList strings;
    // The closing zero byte ends the action list and is left out of the walk.
    ASSERT_TRUE(walkActions(tag, start, tag.size() - 1, strings));
    // Arguments are pushed last first: the function, null for the instance, the callback's name,
    // then their count, 3, and the path to addCallback. The null stands before the name, so each
    // use below writes it out and takes this list from its second entry.
    const QStringList registration
        = { "null", "3", "flash", "external", "ExternalInterface", "addCallback" };
    QStringList expected;
    expected << "function{"
             << "n"
             << "1"
             << "_root"
             << "gotoAndStop"
             << "}"
             << "null"
             << "kxGotoAndStop" << registration.mid(1);
    // Reading a property pushes no argument count, whereas the calls of play and stop below push 0
    // and gotoAndStop pushes 1.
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
    // Comparing the whole list also fixes the order of the five callbacks and rules out a sixth.
    EXPECT_EQ(strings, expected);
}

TEST(SwfRewrite, InsertsTheScriptBeforeTheFirstFrameEnds)
{
    const struct {
        int version;
        int served;
    } cases[] = { { 4, 8 }, { 6, 8 }, { 8, 8 }, { 10, 10 } };
    // ExternalInterface needs version 8, so older movies are served as 8 and newer ones keep their
    // version. The info still reports the version of the given file.
    for (const auto &c : cases) {
        kxtest::TestMovie movie = kxtest::movingBox();
        movie.version = c.version;
        const QByteArray given = kxtest::writeSwf(movie);
        for (const bool compressed : { false, true }) {
            const SwfPrepared prepared = prepareMovie(compressed ? toCws(given) : given);
            ASSERT_EQ(prepared.error, MovieError::None) << c.version;
            EXPECT_EQ(prepared.info.version, c.version);
            const QByteArray &out = prepared.bytes;
            EXPECT_EQ(out.left(3), compressed ? QByteArray("CWS") : QByteArray("FWS"));
            EXPECT_EQ(quint8(out[3]), c.served) << c.version;
            const QByteArray body = compressed ? inflateCws(out) : out.mid(8);
            // Also for CWS the field counts the inflated body plus the header, so it must grow by
            // the size of the script.
            EXPECT_EQ(lengthField(out), quint32(body.size() + 8));

            const QByteArray givenBody = given.mid(8);
            const qsizetype at = firstShowFrame(givenBody);
            ASSERT_GT(at, 0);
            // Apart from the inserted tag the body is unchanged, byte for byte.
            EXPECT_EQ(body, givenBody.left(at) + controlActionTag() + givenBody.mid(at))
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
    const QByteArray given = kxtest::writeSwf(movie);
    const SwfPrepared prepared = prepareMovie(given);
    ASSERT_EQ(prepared.error, MovieError::None);
    // The End tag is two zero bytes. The explicit size is needed, as a plain literal would end at
    // the first of them.
    const QByteArray endTag("\0\0", 2);
    EXPECT_EQ(prepared.bytes.mid(8), given.mid(8).chopped(2) + controlActionTag() + endTag);
}

namespace
{

// A CWS movie whose zlib stream holds `prefix` and then `zeros` zero bytes. It is deflated
// piece by piece, so the test holds only the compressed stream (a few thousandths of it).
QByteArray cwsWithZeros(quint32 length, const QByteArray &prefix, qint64 zeros)
{
    // The length is free to disagree with what the stream really holds, which is the point of the
    // cases built with it.
    QByteArray file("CWS\x08\0\0\0\0", 8);
    qToLittleEndian<quint32>(length, file.data() + 4);
    z_stream stream {};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
    const QByteArray block(1 << 20, '\0');
    QByteArray out(1 << 16, Qt::Uninitialized);
    // Feeds n bytes and collects the output. A full output buffer may mean that more is waiting,
    // so it goes round again; the final call goes on until zlib reports the end of the stream.
    auto run = [&](const QByteArray &in, qsizetype n, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(n);
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            result = deflate(&stream, flush);
            file.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    run(prefix, prefix.size(), Z_NO_FLUSH);
    // One block of 1 MiB serves for all the zeros, and the last piece is shortened to what is
    // left.
    for (qint64 left = zeros; left > 0; left -= block.size())
        run(block, qsizetype(qMin<qint64>(left, block.size())), Z_NO_FLUSH);
    run(QByteArray(), 0, Z_FINISH);
    deflateEnd(&stream);
    return file;
}

// Changes the header's claim in a copy; the data behind it stays as it is.
QByteArray withLength(QByteArray file, qsizetype length)
{
    qToLittleEndian<quint32>(quint32(length), file.data() + 4);
    return file;
}

// Makes the header agree with an uncompressed file after bytes were added or cut off, so that only
// the tags are at issue.
QByteArray withLength(const QByteArray &file)
{
    return withLength(file, file.size());
}

// Where the control tag sits among the output's tags, -1 when it is not one of them whole.
qsizetype controlTagIndex(const QByteArray &data, const kxtest::SwfTags &walked)
{
    // Compares complete tags, header included, so a script that was cut or swallowed by another
    // tag's data is not found.
    for (qsizetype i = 0; i < walked.tags.size(); ++i) {
        const kxtest::SwfTag &tag = walked.tags[i];
        if (data.mid(tag.start, tag.end - tag.start) == controlActionTag())
            return i;
    }
    return -1;
}

} // namespace

TEST(SwfRead, InflatesNoFurtherThanTheHeaderSays)
{
    constexpr qint64 kZeros = 320ll << 20;
    const QByteArray movieBody = kxtest::writeSwf(kxtest::movingBox()).mid(8);
    // The movie has to be longer than the 100 bytes claimed below, or the header would not cut it.
    ASSERT_GT(movieBody.size(), 150);
    const QByteArray zeros = cwsWithZeros(100, {}, kZeros);
    const struct {
        const char *name;
        QByteArray file;
        MovieError error;
        SwfFault fault;
        qsizetype body;
    } cases[] = {
        // The 92 bytes the header covers are a stage of no size and an End tag.
        { "zeros behind a 100-byte header", zeros, MovieError::Unsupported, SwfFault::Empty, 0 },
        // Whole only with bytes beyond the header's length, so it is cut.
        { "a movie behind a 100-byte header", cwsWithZeros(100, movieBody, kZeros),
            MovieError::Unsupported, SwfFault::TagCut, 0 },
        { "zeros behind a header beyond the cap", withLength(zeros, kMaxMovieLength + 1),
            MovieError::Unsupported, SwfFault::Length, 0 },
    };
    for (const auto &c : cases) {
        // Shows that the file is tiny beside its content: under about 3.4 million bytes for 320
        // MiB of zeros.
        ASSERT_LT(c.file.size(), kZeros / 100) << c.name;
        const SwfRead read = readSwf(c.file);
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_EQ(read.fault, c.fault) << c.name;
        EXPECT_EQ(read.body.size(), c.body) << c.name;
        const SwfPrepared prepared = prepareMovie(c.file);
        EXPECT_EQ(prepared.error, c.error) << c.name;
        EXPECT_EQ(prepared.fault, c.fault) << c.name;
        if (c.error == MovieError::None) {
            EXPECT_EQ(kxtest::swfLengthField(prepared.bytes),
                quint32(8 + c.body + controlActionTag().size()))
                << c.name;
        }
    }
}

TEST(SwfRewrite, ServesAWholeMovieWhateverFollowsItsTags)
{
    kxtest::TestMovie frameless = kxtest::movingBox();
    frameless.places.clear();
    const QByteArray boxes = kxtest::writeSwf(kxtest::movingBox());
    const QByteArray empty = kxtest::writeSwf(frameless);
    // A PlaceObject2 header claiming 10 bytes, and 3 of them.
    const QByteArray cutPlace = QByteArray("\x8a\x06\x06\x01\x00", 5);
    // A missing End tag is made good, and a single byte left over is too short for a tag header
    // and is dropped. Two bytes or more begin a tag that must be whole: "\xff\x06" announces a
    // 4-byte length, of which just one byte is there.
    const struct {
        const char *name;
        QByteArray file;
        QByteArray clean; // the whole movie it holds; empty when it is refused
    } cases[] = {
        { "stray byte after the End tag", withLength(boxes + '\x01'), boxes },
        { "data after the End tag", withLength(boxes + "left by a tool"), boxes },
        { "data beyond the header's length", boxes + "left by a tool", boxes },
        { "no End tag", withLength(boxes.chopped(2)), boxes },
        { "no End tag, a stray byte", withLength(boxes.chopped(2) + '\x40'), boxes },
        { "no ShowFrame", empty, empty },
        { "no ShowFrame, a stray byte after the End tag", withLength(empty + '\x01'), empty },
        { "no ShowFrame, no End tag", withLength(empty.chopped(2)), empty },
        { "no ShowFrame, no End tag, a stray byte", withLength(empty.chopped(2) + '\x01'), empty },
        { "truncated last tag", withLength(boxes.chopped(2) + cutPlace), {} },
        { "truncated last tag header", withLength(boxes.chopped(2) + "\xff\x06\x10"), {} },
        { "cut in a tag", boxes.chopped(5), {} },
    };
    for (const auto &c : cases) {
        for (const bool compressed : { false, true }) {
            // toCws keeps the length field, so the case with data beyond the header's length stays
            // that way when compressed.
            const QByteArray file = compressed ? toCws(c.file) : c.file;
            const std::string name = std::string(c.name) + (compressed ? ", CWS" : ", FWS");
            const SwfPrepared prepared = prepareMovie(file);
            if (c.clean.isEmpty()) {
                EXPECT_EQ(prepared.error, MovieError::Unsupported) << name;
                EXPECT_EQ(prepared.fault, SwfFault::TagCut) << name;
                EXPECT_TRUE(prepared.bytes.isEmpty()) << name;
                continue;
            }
            ASSERT_EQ(prepared.error, MovieError::None) << name;
            // What is served is what the whole movie gives.
            EXPECT_EQ(prepared.bytes, prepareMovie(compressed ? toCws(c.clean) : c.clean).bytes)
                << name;

            // The served bytes are read twice, by readSwf and by the separate walker, and both
            // must see the same data.
            const SwfRead again = readSwf(prepared.bytes);
            ASSERT_EQ(again.error, MovieError::None) << name;
            EXPECT_EQ(again.info.frameCount, readSwf(c.clean).info.frameCount) << name;
            const QByteArray data = kxtest::swfData(prepared.bytes);
            EXPECT_EQ(kxtest::swfLengthField(prepared.bytes), quint32(data.size() + 8)) << name;
            EXPECT_EQ(again.body, data) << name;
            const kxtest::SwfTags walked = kxtest::walkSwfTags(data);
            EXPECT_TRUE(walked.whole) << name;
            const qsizetype control = controlTagIndex(data, walked);
            ASSERT_GE(control, 0) << name;
            qsizetype firstFrame = walked.tags.size() - 1; // the End tag when there is none
            for (qsizetype i = 0; i < walked.tags.size(); ++i) {
                if (walked.tags[i].code == 1) {
                    firstFrame = i;
                    break;
                }
            }
            // The script stands directly before the first ShowFrame, or before the End tag in a
            // movie without frames.
            EXPECT_EQ(control + 1, firstFrame) << name;
        }
    }
}

TEST(SwfRewrite, CompressesAsQtDoes)
{
    const QByteArray given = toCws(kxtest::writeSwf(kxtest::movingBox()));
    const QByteArray out = prepareMovie(given).bytes;
    ASSERT_FALSE(out.isEmpty());
    // Compares the compressed bytes, not just their content, so the rewriter's zlib settings must
    // match qCompress at its default level.
    EXPECT_EQ(out.mid(8), qCompress(inflateCws(out)).mid(4));
}

TEST(MovieFile, ReadsOnlyRegularFilesOfAMovieSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray movie = kxtest::writeSwf(kxtest::movingBox());
    const QString regular = dir.filePath(QStringLiteral("box.swf"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.swf"));
    const QString huge = dir.filePath(QStringLiteral("huge.swf"));
    {
        // The file closes at the end of the block, which flushes the bytes before they are read
        // back.
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(movie);
    }
    // No writer ever opens it: a blocking open would wait for one for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        // Sparse: the size costs no disk.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, so an off-by-one in the check would show.
        ASSERT_TRUE(file.resize(kMaxMovieFileSize + 1));
    }
    // Whatever is not a regular file counts as missing, be it a folder, a pipe or an endless
    // device. The oversized file does exist, so it is Unsupported with a fault of its own.
    const struct {
        QString path;
        MovieError error;
        SwfFault fault;
        qint64 size;
    } cases[] = {
        { regular, MovieError::None, SwfFault::None, movie.size() },
        { dir.filePath(QStringLiteral("none.swf")), MovieError::Missing, SwfFault::NoFile, 0 },
        { QString(), MovieError::Missing, SwfFault::NoFile, 0 },
        { dir.path(), MovieError::Missing, SwfFault::NoFile, 0 },
        { fifo, MovieError::Missing, SwfFault::NoFile, 0 },
        { QStringLiteral("/dev/zero"), MovieError::Missing, SwfFault::NoFile, 0 },
        { huge, MovieError::Unsupported, SwfFault::FileSize, 0 },
    };
    for (const auto &c : cases) {
        const MovieFile read = readMovieFile(c.path);
        EXPECT_EQ(read.error, c.error) << c.path.toStdString();
        EXPECT_EQ(read.fault, c.fault) << c.path.toStdString();
        EXPECT_EQ(read.bytes.size(), c.size) << c.path.toStdString();
    }
    // The loop compared sizes only; this compares the content.
    EXPECT_EQ(readMovieFile(regular).bytes, movie);
}
