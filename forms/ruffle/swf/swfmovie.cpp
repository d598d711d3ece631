/*
 * Turns the bytes of an SWF file into a checked tag range, then either hands that range out or
 * rebuilds the movie with a control script inserted. Both readSwf() and prepareMovie() go through
 * parse(), which bounds the data by the header's length, walks the tags and notes where the script
 * belongs. The script is assembled as AVM1 byte code by small helpers that append to one buffer,
 * so their call order is the order of execution. Failures travel as a MovieError with a SwfFault
 * beside it, not as exceptions.
 */
#include "forms/ruffle/swf/swfmovie.h"

#include <QByteArrayView>
#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace forms::swf
{

namespace
{

constexpr quint16 kTagEnd = 0;
constexpr quint16 kTagShowFrame = 1;
constexpr quint16 kTagSetBackgroundColor = 9;
constexpr quint16 kTagDoAction = 12;
constexpr quint16 kTagFileAttributes = 69;
constexpr quint16 kTagDoAbc = 72;
constexpr quint16 kTagDoAbc2 = 82;

// The movie's data after its 8-byte header: RECT, frame rate, frame count, then tags.
class Reader
{
public:
    // Borrows the bytes and copies nothing, so the buffer must outlive the reader. Only bits()
    // checks bounds itself: before u16(), u32() or skip() the caller must ask has(), and after
    // bits() it must call align(), because the byte reads ignore m_bit.
    Reader(const char *data, qsizetype size)
        : m_data(reinterpret_cast<const quint8 *>(data))
        , m_size(size)
    {
    }

    // Compares with what is left instead of computing m_pos + n, so a huge tag length cannot
    // overflow the sum.
    bool has(qsizetype n) const { return n <= m_size - m_pos; }
    qsizetype pos() const { return m_pos; }
    void skip(qsizetype n) { m_pos += n; }
    quint16 u16()
    {
        const quint16 v = quint16(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    quint32 u32()
    {
        const quint32 v = qFromLittleEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return v;
    }
    // Reads n bits, most significant first, starting at bit offset m_bit of the current byte.
    bool bits(int n, quint32 &out)
    {
        // On a short read this returns false with the bits before the end already consumed, so the
        // caller has to give up on the whole field.
        out = 0;
        for (int i = 0; i < n; ++i) {
            if (!has(1))
                return false;
            const int bit = (m_data[m_pos] >> (7 - m_bit)) & 1;
            out = out << 1 | quint32(bit);
            if (++m_bit == 8) {
                m_bit = 0;
                ++m_pos;
            }
        }
        return true;
    }
    void align()
    {
        if (m_bit) {
            m_bit = 0;
            ++m_pos;
        }
    }

private:
    const quint8 *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_bit = 0;
};

qint32 signExtend(quint32 v, int n)
{
    // Two's complement of n bits: with n = 5, v = 22 (10110) has its top bit set and gives 22 - 32
    // = -10, while 10 stays 10. The n = 0 case must leave early, since the shift by n - 1 would be
    // negative.
    if (n == 0)
        return 0;
    const qint64 value = v;
    return qint32(value & (qint64(1) << (n - 1)) ? value - (qint64(1) << n) : value);
}

// Inflates the zlib stream of a CWS movie, giving at most `limit` bytes. A stream that breaks
// off or is damaged gives what came through before; some tools wrote their streams' ends
// wrong, and players show what was inflated.
QByteArray inflateMovie(const char *data, qsizetype size, qsizetype limit)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return {};
    // The buffer grows with what the stream really gives: a header may claim any length.
    constexpr qsizetype kFirstSize = 64 << 10;
    // zlib counts in 32-bit uInt, so input and output are handed over in pieces that surely fit.
    constexpr qsizetype kChunk = 1 << 30;
    QByteArray out;
    qsizetype have = 0;
    const char *next = data;
    qsizetype inputLeft = size;
    // Ends at the limit, at the stream's end, on damage, or when the input has run out and
    // inflate() can make no progress. A limit of 0, from a header length of exactly 8, skips the
    // loop and gives an empty result, which parse() refuses.
    while (have < limit) {
        if (have == out.size())
            out.resize(qMin(limit, qMax(kFirstSize, out.size() * 2)));
        if (stream.avail_in == 0 && inputLeft > 0) {
            const qsizetype n = qMin(inputLeft, kChunk);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(next));
            stream.avail_in = uInt(n);
            next += n;
            inputLeft -= n;
        }
        const uInt room = uInt(qMin(out.size() - have, kChunk));
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + have);
        stream.avail_out = room;
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Counted before the result is looked at, so bytes written by the call that hit the damage
        // or the end are kept.
        have += room - stream.avail_out;
        if (result != Z_OK)
            break;
    }
    inflateEnd(&stream);
    out.resize(have);
    return out;
}

// A movie read and checked, its tags found.
struct Movie {
    SwfRead read; // body left empty
    QByteArray inflated; // the data of a compressed movie
    // Points either into `inflated` or into the file given to parse(). In the second case the
    // Movie is valid only as long as that file's bytes are.
    const char *data = nullptr; // the data after the header, up to `end`
    qsizetype end = 0; // where the tags end
    qsizetype insertAt = 0; // where the control tag goes
    bool hasEnd = false;
};

Movie fail(Movie &&movie, MovieError error, SwfFault fault)
{
    // Drops the data but keeps read.info, so a refused movie still reports whatever parse() had
    // learned of it.
    movie.read.error = error;
    movie.read.fault = fault;
    movie.inflated.clear();
    movie.data = nullptr;
    movie.end = 0;
    return std::move(movie);
}

void putU16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void putU32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void putTagHeader(QByteArray &out, quint16 code, qsizetype length)
{
    // Lengths below 63 share the 16-bit word with the code; 63 in the low six bits announces a
    // 32-bit length. DoAction (12) with 100 bytes becomes 12 << 6 | 63 = 0x033f, written 3f 03,
    // then 64 00 00 00.
    if (length < 0x3f) {
        putU16(out, quint16(code << 6 | length));
    } else {
        putU16(out, quint16(code << 6 | 0x3f));
        putU32(out, quint32(length));
    }
}

// AVM1 byte code.
constexpr char kActionEnd = 0x00;
constexpr char kActionPop = 0x17;
constexpr char kActionGetVariable = 0x1c;
constexpr char kActionReturn = 0x3e;
constexpr char kActionGetMember = 0x4e;
constexpr char kActionCallMethod = 0x52;
// Action codes from 0x80 up are followed by a 16-bit length of their operands; the ones below
// stand alone.
constexpr quint8 kActionPush = 0x96;
constexpr quint8 kActionDefineFunction = 0x9b;

void pushString(QByteArray &code, const char *s)
{
    const QByteArray text(s);
    code.append(char(kActionPush));
    // The length covers the type byte, the text and its closing zero: "_root" gives 5 + 2 = 7.
    putU16(code, quint16(text.size() + 2));
    code.append(char(0)); // string
    code.append(text);
    code.append(char(0));
}

void pushInteger(QByteArray &code, qint32 v)
{
    code.append(char(kActionPush));
    // One type byte and four value bytes.
    putU16(code, 5);
    code.append(char(7)); // integer
    putU32(code, quint32(v));
}

void pushNull(QByteArray &code)
{
    code.append(char(kActionPush));
    putU16(code, 1);
    code.append(char(2));
}

// _root.<method>(args already on the stack, count of them)
void callRoot(QByteArray &code, const char *method, int argc)
{
    // CallMethod pops the method name, the object, the argument count and then the arguments, so
    // they are pushed in the reverse order. The call's result stays on the stack for the caller to
    // deal with.
    pushInteger(code, argc);
    pushString(code, "_root");
    code.append(kActionGetVariable);
    pushString(code, method);
    code.append(kActionCallMethod);
}

// flash.external.ExternalInterface.addCallback(name, null, function(param) { body })
void addCallback(QByteArray &code, const char *name, const char *param, const QByteArray &body)
{
    // DefineFunction without a name leaves the function on the stack, where it serves as the last
    // argument of the addCallback call below.
    code.append(char(kActionDefineFunction));
    QByteArray record;
    record.append(char(0)); // anonymous
    putU16(record, param ? 1 : 0);
    if (param) {
        record.append(param);
        record.append(char(0));
    }
    putU16(record, quint16(body.size()));
    // The action's length covers the record only, not the body that follows it; the body's size is
    // the record's last field. With the parameter "n" the record is 1 + 2 + 2 + 2 = 7 bytes,
    // without one 5.
    putU16(code, quint16(record.size()));
    code.append(record);
    code.append(body);

    // Arguments go on last to first: the function is already there, then null for the instance,
    // then the name, then their count.
    pushNull(code);
    pushString(code, name);
    pushInteger(code, 3);
    pushString(code, "flash");
    code.append(kActionGetVariable);
    pushString(code, "external");
    code.append(kActionGetMember);
    pushString(code, "ExternalInterface");
    code.append(kActionGetMember);
    pushString(code, "addCallback");
    code.append(kActionCallMethod);
    // Discards the call's result, so each registration leaves the stack as it found it.
    code.append(kActionPop);
}

QByteArray rootProperty(const char *property)
{
    QByteArray body;
    pushString(body, "_root");
    body.append(kActionGetVariable);
    pushString(body, property);
    body.append(kActionGetMember);
    // Returning the value is what passes the property on to the page that invoked the callback.
    body.append(kActionReturn);
    return body;
}

QByteArray rootCall(const char *method, const char *param)
{
    QByteArray body;
    if (param) {
        // The parameter is looked up by name when the function runs, so `param` must be the same
        // name that addCallback() gives the function.
        pushString(body, param);
        body.append(kActionGetVariable);
    }
    callRoot(body, method, param ? 1 : 0);
    body.append(kActionPop);
    return body;
}

Movie parse(const QByteArray &file)
{
    Movie movie;
    SwfInfo &info = movie.read.info;
    if (file.size() < 8 || (file[0] != 'F' && file[0] != 'C' && file[0] != 'Z') || file[1] != 'W'
        || file[2] != 'S')
        return fail(std::move(movie), MovieError::NotSwf, SwfFault::Signature);
    // Filled in before the next checks, so even a refused LZMA movie reports its compression and
    // version.
    info.compression = file[0];
    info.version = quint8(file[3]);
    if (info.compression == 'Z')
        return fail(std::move(movie), MovieError::Unsupported, SwfFault::Lzma);
    const quint32 length = qFromLittleEndian<quint32>(file.constData() + 4);
    // The lower bound also keeps length - 8 below from wrapping around.
    if (length < 8 || length > kMaxMovieLength)
        return fail(std::move(movie), MovieError::Unsupported, SwfFault::Length);

    // The header's length bounds the movie: data beyond it is not part of it. A movie cut
    // short plays what it has.
    qsizetype size = 0;
    if (info.compression == 'C') {
        movie.inflated = inflateMovie(file.constData() + 8, file.size() - 8, length - 8);
        if (movie.inflated.isEmpty())
            return fail(std::move(movie), MovieError::Unsupported, SwfFault::Stream);
        movie.data = movie.inflated.constData();
        size = movie.inflated.size();
    } else {
        movie.data = file.constData() + 8;
        // The shorter of the two wins: a 600-byte file whose header says 1000 gives 592 bytes, and
        // one whose header says 500 gives 492.
        size = qMin<qsizetype>(file.size() - 8, length - 8);
    }

    Reader r(movie.data, size);
    quint32 nbits = 0;
    qint32 rect[4] = {};
    // Five bits give the width of the four values that follow, so each has at most 31 bits. Once a
    // read falls short, `whole` stops the later ones.
    bool whole = r.bits(5, nbits);
    for (qint32 &v : rect) {
        quint32 raw = 0;
        whole = whole && r.bits(int(nbits), raw);
        v = signExtend(raw, int(nbits));
    }
    r.align();
    if (!whole || !r.has(4))
        return fail(std::move(movie), MovieError::Unsupported, SwfFault::Header);
    // The rectangle comes as xmin, xmax, ymin, ymax in twips, 20 to a pixel: 0, 11000, 0, 8000 is
    // a stage of 550 by 400. The difference is taken in 64 bits because two 32-bit values could
    // overflow it.
    info.width = int((qint64(rect[1]) - rect[0]) / 20);
    info.height = int((qint64(rect[3]) - rect[2]) / 20);
    const quint16 rate = r.u16();
    // 8.8 fixed point with the whole part in the high byte: 0x1880 is 24 + 128 / 256 = 24.5.
    info.frameRate = (rate >> 8) + (rate & 0xff) / 256.0;
    info.frameCount = r.u16();
    // A stage of no size: nothing the window could show or send. The bytes of a compressed
    // stream of zeros that its header cuts short end up so.
    if (info.width <= 0 || info.height <= 0)
        return fail(std::move(movie), MovieError::Unsupported, SwfFault::Empty);

    qsizetype firstShowFrame = -1;
    qsizetype endTag = -1;
    // A single byte left after the last whole tag cannot begin another; it is dropped. A tag
    // whose length runs past the data is damage: playing what comes before would show a
    // movie the file does not hold.
    while (r.has(2)) {
        // Taken before the tag's header is read, so that an insertion here lands between two whole
        // tags.
        const qsizetype start = r.pos();
        const quint16 head = r.u16();
        // The upper ten bits are the code, the lower six the length: 0x0243 is code 9 with 3
        // bytes.
        const quint16 code = head >> 6;
        qsizetype tagLength = head & 0x3f;
        if (tagLength == 0x3f) {
            if (!r.has(4))
                return fail(std::move(movie), MovieError::Unsupported, SwfFault::TagCut);
            tagLength = r.u32();
        }
        if (!r.has(tagLength))
            return fail(std::move(movie), MovieError::Unsupported, SwfFault::TagCut);
        // Valid for tagLength bytes only, which may be none; the conditions below test the length
        // before they touch it.
        const quint8 *data = reinterpret_cast<const quint8 *>(movie.data) + r.pos();
        r.skip(tagLength);
        if (code == kTagFileAttributes && tagLength >= 1 && (data[0] & 0x08))
            info.actionScript3 = true;
        if (code == kTagDoAbc || code == kTagDoAbc2)
            info.actionScript3 = true;
        // The first colour set wins, since the background is negative only until then.
        if (code == kTagSetBackgroundColor && tagLength >= 3 && info.background < 0)
            info.background = data[0] << 16 | data[1] << 8 | data[2];
        if (code == kTagShowFrame && firstShowFrame < 0)
            firstShowFrame = start;
        if (code == kTagEnd) {
            endTag = start;
            break;
        }
    }
    // Judged after the walk, so a cut tag met on the way is reported in preference to ActionScript
    // 3.
    if (info.actionScript3)
        return fail(std::move(movie), MovieError::ActionScript3, SwfFault::ActionScript3);
    movie.end = r.pos();
    movie.hasEnd = endTag >= 0;
    movie.insertAt = firstShowFrame >= 0 ? firstShowFrame : movie.hasEnd ? endTag : movie.end;
    if (!movie.inflated.isEmpty()) {
        // Shrinking may move the buffer, so `data` has to be fetched again afterwards.
        movie.inflated.truncate(movie.end);
        movie.inflated.squeeze();
        movie.data = movie.inflated.constData();
    }
    return movie;
}

// Compresses the pieces as one zlib stream, as qCompress() does (its default level).
bool deflatePieces(std::initializer_list<QByteArrayView> pieces, QByteArray &out)
{
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    qsizetype total = 0;
    for (const QByteArrayView &piece : pieces)
        total += piece.size();
    // Output is appended behind what `out` already holds, which for prepareMovie() is the
    // uncompressed 8-byte header.
    qsizetype have = out.size();
    out.resize(have + qsizetype(deflateBound(&stream, uLong(total))));
    int result = Z_OK;
    // Needs at least one piece. The finish goes by position, not content: the last piece may be
    // empty, as when the movie has its own End tag, and the stream must still be closed.
    const QByteArrayView *last = pieces.end() - 1;
    for (const QByteArrayView *piece = pieces.begin(); piece != pieces.end(); ++piece) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece->data()));
        stream.avail_in = uInt(piece->size());
        const int flush = piece == last ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            // deflateBound() is an estimate made up front; this growth keeps the loop going should
            // the room run out anyway.
            if (have == out.size())
                out.resize(out.size() + qMax<qsizetype>(out.size() / 2, 1 << 16));
            const uInt room = uInt(out.size() - have);
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + have);
            stream.avail_out = room;
            result = deflate(&stream, flush);
            have += room - stream.avail_out;
            if (result == Z_STREAM_END || result == Z_STREAM_ERROR)
                break;
            // The piece is used up. Output zlib still holds back comes out with later calls, at
            // the latest with Z_FINISH.
            if (flush == Z_NO_FLUSH && stream.avail_in == 0)
                break;
        }
    }
    deflateEnd(&stream);
    out.resize(have);
    out.squeeze();
    return result == Z_STREAM_END;
}

} // namespace

const char *swfFaultText(SwfFault fault)
{
    // There is no default case, so compilers that warn about unhandled enumerators point here when
    // SwfFault gains a value.
    switch (fault) {
    case SwfFault::None:
        return "";
    case SwfFault::NoFile:
        return "not a readable regular file";
    case SwfFault::FileSize:
        return "the file is larger than any movie taken";
    case SwfFault::Signature:
        return "no SWF signature";
    case SwfFault::Lzma:
        return "LZMA-compressed";
    case SwfFault::Length:
        return "the header's length is out of range";
    case SwfFault::Stream:
        return "the zlib stream fails";
    case SwfFault::Header:
        return "the movie ends within its header";
    case SwfFault::TagCut:
        return "a tag runs past the end of the movie";
    case SwfFault::Empty:
        return "the movie's stage has no size";
    case SwfFault::ActionScript3:
        return "ActionScript 3";
    }
    return "";
}

SwfRead readSwf(const QByteArray &file)
{
    Movie movie = parse(file);
    if (movie.read.error == MovieError::None)
        movie.read.body = movie.inflated.isEmpty() ? QByteArray(movie.data, movie.end)
                                                   : std::move(movie.inflated);
    return std::move(movie.read);
}

QByteArray controlActionTag()
{
    QByteArray code;
    // The two "n" belong together: one names the function's parameter, the other is the variable
    // its body looks up.
    addCallback(code, "kxGotoAndStop", "n", rootCall("gotoAndStop", "n"));
    addCallback(code, "kxCurrentFrame", nullptr, rootProperty("_currentframe"));
    addCallback(code, "kxTotalFrames", nullptr, rootProperty("_totalframes"));
    addCallback(code, "kxPlay", nullptr, rootCall("play", nullptr));
    addCallback(code, "kxStop", nullptr, rootCall("stop", nullptr));
    code.append(kActionEnd);

    QByteArray tag;
    putTagHeader(tag, kTagDoAction, code.size());
    tag.append(code);
    return tag;
}

SwfPrepared prepareMovie(const QByteArray &file)
{
    SwfPrepared out;
    // The views below point into this movie or into `file`, so both must stay unchanged until the
    // bytes are assembled.
    const Movie movie = parse(file);
    out.error = movie.read.error;
    out.fault = movie.read.fault;
    out.info = movie.read.info;
    if (movie.read.error != MovieError::None)
        return out;

    const QByteArray control = controlActionTag();
    const QByteArrayView before(movie.data, movie.insertAt);
    const QByteArrayView after(movie.data + movie.insertAt, movie.end - movie.insertAt);
    // Two zero bytes are a whole End tag, code 0 and length 0. The size is given because the text
    // would otherwise end at its first zero.
    const QByteArrayView endTag = movie.hasEnd ? QByteArrayView() : QByteArrayView("\0\0", 2);
    // Counts uncompressed bytes even for a compressed movie, as the header's length field does.
    const qint64 length = 8 + before.size() + control.size() + after.size() + endTag.size();
    // What is served must read back.
    if (length > kMaxMovieLength) {
        out.error = MovieError::Unsupported;
        out.fault = SwfFault::Length;
        return out;
    }

    QByteArray bytes;
    bytes.append(movie.read.info.compression);
    bytes.append("WS");
    // Only the written version is raised; out.info keeps the movie's own.
    bytes.append(char(qMax(movie.read.info.version, kControlVersion)));
    putU32(bytes, quint32(length));
    if (movie.read.info.compression == 'C') {
        if (!deflatePieces({ before, control, after, endTag }, bytes)) {
            out.error = MovieError::Unsupported;
            out.fault = SwfFault::Stream;
            return out;
        }
    } else {
        bytes.reserve(length);
        bytes.append(before);
        bytes.append(control);
        bytes.append(after);
        bytes.append(endTag);
    }
    out.bytes = std::move(bytes);
    return out;
}

MovieFile readMovieFile(const QString &path)
{
    MovieFile out;
    const QByteArray name = QFile::encodeName(path);
    // An empty name is refused without a call to open(). O_NOCTTY keeps a terminal from becoming
    // the controlling one, and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = name.isEmpty()
        ? -1
        : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {
    };
    // Asks the open descriptor, not the path, so the type and size checked belong to the very file
    // that is read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        out.error = MovieError::Missing;
        out.fault = SwfFault::NoFile;
        return out;
    }
    // Checked before the buffer is allocated, so the size of the file cannot demand more memory
    // than the limit.
    if (st.st_size > kMaxMovieFileSize) {
        ::close(fd);
        out.error = MovieError::Unsupported;
        out.fault = SwfFault::FileSize;
        return out;
    }
    // No more than fstat gave, however the file changes meanwhile.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype have = 0;
    // read() may give less than asked, hence the loop. An empty file skips it and comes back
    // without an error; parse() then refuses it for want of a signature.
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            out.error = MovieError::Missing;
            out.fault = SwfFault::NoFile;
            return out;
        }
        // The file has become shorter since fstat(); what was read is kept and the buffer cut to
        // it below.
        if (n == 0)
            break;
        have += n;
    }
    ::close(fd);
    bytes.truncate(have);
    out.bytes = std::move(bytes);
    return out;
}

} // namespace forms::swf
