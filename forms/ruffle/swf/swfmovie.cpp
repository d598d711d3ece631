/*
 * Reads the header and tags of a SWF movie and writes a copy that a page can steer. readSwf()
 * checks and unpacks the file, and collects size, frame rate, background and script kind.
 * prepareMovie() builds on it: it puts the tag from controlActionTag() into the first frame and
 * writes a new header around the result. That tag holds AVM1 byte code, put together by the small
 * helpers, which registers the kx functions the player's page calls.
 */
#include "forms/ruffle/swf/swfmovie.h"

#include <QtEndian>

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

// The body of a SWF after its 8-byte header: RECT, frame rate, frame count, then tags.
class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_data(data)
    {
    }

    // u8(), u16() and u32() do not check the end themselves, so has() must be asked first; bits()
    // checks as it goes.
    bool has(qsizetype n) const { return m_pos + n <= m_data.size(); }
    qsizetype pos() const { return m_pos; }
    void skip(qsizetype n) { m_pos += n; }
    quint8 u8() { return quint8(m_data[m_pos++]); }
    quint16 u16()
    {
        quint16 v = quint16(quint8(m_data[m_pos]) | quint8(m_data[m_pos + 1]) << 8);
        m_pos += 2;
        return v;
    }
    quint32 u32()
    {
        quint32 v = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    // Reads n bits, most significant first, starting at bit offset m_bit of the current byte.
    bool bits(int n, quint32 &out)
    {
        out = 0;
        for (int i = 0; i < n; ++i) {
            if (!has(1))
                return false;
            const int bit = (quint8(m_data[m_pos]) >> (7 - m_bit)) & 1;
            out = out << 1 | quint32(bit);
            if (++m_bit == 8) {
                m_bit = 0;
                ++m_pos;
            }
        }
        return true;
    }
    // The byte-wise reads ignore m_bit, so this must follow a bit field before they are used.
    void align()
    {
        if (m_bit) {
            m_bit = 0;
            ++m_pos;
        }
    }

private:
    // Only a reference: the data must outlive the reader.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    int m_bit = 0;
};

// Five bits 10110 are 22 unsigned and -10 here. Width 0 is handled apart because a shift by 32 is
// undefined.
qint32 signExtend(quint32 v, int n)
{
    return n == 0 ? 0 : qint32(v << (32 - n)) >> (32 - n);
}

// Positions count from the start of the unpacked body, not of the file.
struct Tag {
    quint16 code;
    qsizetype start; // of the tag header
    qsizetype dataStart;
    qsizetype length;
};

// Walks the tags of a body; false when one runs past the end.
bool readTags(const QByteArray &body, qsizetype from, QList<Tag> &tags)
{
    Reader r(body);
    r.skip(from);
    while (r.has(2)) {
        const qsizetype start = r.pos();
        // The upper 10 bits are the code and the lower 6 the length: 0x0305 is code 12 with 5
        // bytes. A length of 63 means that the real one follows in 32 bits.
        const quint16 head = r.u16();
        const quint16 code = head >> 6;
        qsizetype length = head & 0x3f;
        if (length == 0x3f) {
            if (!r.has(4))
                return false;
            length = r.u32();
        }
        if (!r.has(length))
            return false;
        tags.append({ code, start, r.pos(), length });
        r.skip(length);
        if (code == kTagEnd)
            return true;
    }
    // Movies that lack the End tag still play.
    return true;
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

// The counterpart of readTags(): 62 bytes still fit the short form, 63 need the long one.
void putTagHeader(QByteArray &out, quint16 code, qsizetype length)
{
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
// Codes from 0x80 up are followed by a 16-bit length of their data; the lower ones stand alone.
constexpr quint8 kActionPush = 0x96;
constexpr quint8 kActionDefineFunction = 0x9b;

void pushString(QByteArray &code, const char *s)
{
    const QByteArray text(s);
    code.append(char(kActionPush));
    // The two extra bytes are the type in front and the zero behind: "n" has length 3.
    putU16(code, quint16(text.size() + 2));
    code.append(char(0)); // string
    code.append(text);
    code.append(char(0));
}

void pushInteger(QByteArray &code, qint32 v)
{
    code.append(char(kActionPush));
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
    // CallMethod takes the method name, the object and the argument count off the stack in that
    // order, so they are pushed the other way round.
    pushInteger(code, argc);
    pushString(code, "_root");
    code.append(kActionGetVariable);
    pushString(code, method);
    code.append(kActionCallMethod);
}

// flash.external.ExternalInterface.addCallback(name, null, function(param) { body })
void addCallback(QByteArray &code, const char *name, const char *param, const QByteArray &body)
{
    code.append(char(kActionDefineFunction));
    QByteArray record;
    record.append(char(0)); // anonymous
    putU16(record, param ? 1 : 0);
    if (param) {
        record.append(param);
        record.append(char(0));
    }
    putU16(record, quint16(body.size()));
    // This length covers only the function's head; the body follows outside it, with its own size
    // as the head's last field.
    putU16(code, quint16(record.size()));
    code.append(record);
    code.append(body);

    // DefineFunction has left the function on the stack as the last argument, so null and then the
    // name go on top of it. The final pop removes the result of the call.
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
    code.append(kActionPop);
}

QByteArray rootProperty(const char *property)
{
    QByteArray body;
    pushString(body, "_root");
    body.append(kActionGetVariable);
    pushString(body, property);
    body.append(kActionGetMember);
    body.append(kActionReturn);
    return body;
}

// param names both the callback's parameter and the variable read here, so addCallback() must be
// given the same name.
QByteArray rootCall(const char *method, const char *param)
{
    QByteArray body;
    if (param) {
        pushString(body, param);
        body.append(kActionGetVariable);
    }
    callRoot(body, method, param ? 1 : 0);
    body.append(kActionPop);
    return body;
}

} // namespace

SwfRead readSwf(const QByteArray &file)
{
    SwfRead out;
    if (file.size() < 8 || (file[0] != 'F' && file[0] != 'C' && file[0] != 'Z') || file[1] != 'W'
        || file[2] != 'S') {
        out.error = MovieError::NotSwf;
        return out;
    }
    out.info.compression = file[0];
    out.info.version = quint8(file[3]);
    const quint32 length = qFromLittleEndian<quint32>(file.constData() + 4);
    // The length field sizes the buffer for the unpacked movie; no real movie comes near the cap.
    constexpr quint32 kMaxLength = 256u << 20;
    // The length counts the unpacked movie with its 8 header bytes, so the lower limit also keeps
    // length - 8 from wrapping round.
    if (out.info.compression == 'Z' || length < 8 || length > kMaxLength) {
        out.error = MovieError::Unsupported;
        return out;
    }
    if (out.info.compression == 'C') {
        // qUncompress wants the zlib stream behind its expected size, big-endian.
        QByteArray stream(4, 0);
        qToBigEndian<quint32>(length - 8, stream.data());
        stream.append(file.constData() + 8, file.size() - 8);
        out.body = qUncompress(stream);
    } else {
        out.body = file.mid(8);
    }
    // A movie cut short plays what it has; one with nothing after its header is broken.
    if (out.body.isEmpty()) {
        out.error = MovieError::Unsupported;
        return out;
    }

    Reader r(out.body);
    quint32 nbits = 0;
    qint32 rect[4] = {};
    if (!r.bits(5, nbits)) {
        out.error = MovieError::Unsupported;
        return out;
    }
    // The values come as left, right, top, bottom in twentieths of a pixel: 0 and 11000 give a
    // width of 550.
    for (qint32 &v : rect) {
        quint32 raw = 0;
        if (!r.bits(int(nbits), raw)) {
            out.error = MovieError::Unsupported;
            return out;
        }
        v = signExtend(raw, int(nbits));
    }
    // The rectangle may end inside a byte; the frame rate starts at the next whole one.
    r.align();
    if (!r.has(4)) {
        out.error = MovieError::Unsupported;
        return out;
    }
    out.info.width = (rect[1] - rect[0]) / 20;
    out.info.height = (rect[3] - rect[2]) / 20;
    const quint16 rate = r.u16();
    // Fixed point with 8 bits behind the point: 0x0C80 is 12.5 frames a second.
    out.info.frameRate = (rate >> 8) + (rate & 0xff) / 256.0;
    out.info.frameCount = r.u16();

    QList<Tag> tags;
    if (!readTags(out.body, r.pos(), tags)) {
        out.error = MovieError::Unsupported;
        return out;
    }
    for (const Tag &tag : tags) {
        if (tag.code == kTagFileAttributes && tag.length >= 1
            && (quint8(out.body[tag.dataStart]) & 0x08))
            out.info.actionScript3 = true;
        if (tag.code == kTagDoAbc || tag.code == kTagDoAbc2)
            out.info.actionScript3 = true;
        // A background below 0 means not set yet, so the first such tag wins.
        if (tag.code == kTagSetBackgroundColor && tag.length >= 3 && out.info.background < 0) {
            const auto *p = reinterpret_cast<const quint8 *>(out.body.constData() + tag.dataStart);
            out.info.background = p[0] << 16 | p[1] << 8 | p[2];
        }
    }
    // The control code is AVM1 and would not run in an ActionScript 3 movie. Info and body stay
    // filled in.
    if (out.info.actionScript3)
        out.error = MovieError::ActionScript3;
    return out;
}

QByteArray controlActionTag()
{
    QByteArray code;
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

// On an error bytes stays empty, while info holds what was read so far.
SwfPrepared prepareMovie(const QByteArray &file)
{
    SwfPrepared out;
    SwfRead read = readSwf(file);
    out.error = read.error;
    out.info = read.info;
    if (read.error != MovieError::None)
        return out;

    // Find the tags again behind the header fields read above.
    Reader r(read.body);
    quint32 nbits = 0;
    // The results need no check, since readSwf() has just accepted the same bytes.
    r.bits(5, nbits);
    quint32 skipped = 0;
    // The four fields can be longer than 32 bits together; the value is thrown away and only the
    // position matters.
    r.bits(int(nbits) * 4, skipped);
    r.align();
    r.skip(4);
    QList<Tag> tags;
    readTags(read.body, r.pos(), tags);
    // Without a ShowFrame or End tag the control tag goes at the very end.
    qsizetype insertAt = read.body.size();
    for (const Tag &tag : tags) {
        // In front of the first ShowFrame the tag belongs to frame 1, so its functions are
        // registered as soon as that frame runs.
        if (tag.code == kTagShowFrame || tag.code == kTagEnd) {
            insertAt = tag.start;
            break;
        }
    }
    QByteArray body = read.body;
    body.insert(insertAt, controlActionTag());

    QByteArray header;
    header.append(read.info.compression);
    header.append("WS");
    // Raises an older movie to the version the control code needs and leaves a newer one alone.
    header.append(char(qMax(read.info.version, kControlVersion)));
    // The size before packing, also for a compressed movie.
    putU32(header, quint32(body.size() + 8));
    if (read.info.compression == 'C') {
        // qCompress puts the size in front of the zlib stream; the SWF header has its own.
        out.bytes = header + qCompress(body).mid(4);
    } else {
        out.bytes = header + body;
    }
    return out;
}

} // namespace forms::swf
