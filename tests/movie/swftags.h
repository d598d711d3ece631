#pragma once
// Reads back what the movie rewriter serves, on its own, so that its output can be checked
// against the format and not against the rewriter's own reading of it.

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace kxtest
{

struct SwfTag {
    int code = 0;
    qsizetype start = 0; // of the tag's header, in the data after the 8-byte file header
    qsizetype end = 0; // after its data
};

struct SwfTags {
    // Every tag is whole and the last, an End tag, ends exactly where the data ends.
    bool whole = false;
    QList<SwfTag> tags;
};

inline quint32 swfLengthField(const QByteArray &file)
{
    return file.size() < 8 ? 0 : qFromLittleEndian<quint32>(file.constData() + 4);
}

// The data after the 8-byte header, inflated for CWS; empty when it cannot be had.
inline QByteArray swfData(const QByteArray &file)
{
    if (file.size() < 8 || file.mid(1, 2) != "WS")
        return {};
    if (file[0] == 'F')
        return file.mid(8);
    if (file[0] != 'C' || swfLengthField(file) < 8)
        return {};
    QByteArray stream(4, 0);
    qToBigEndian<quint32>(swfLengthField(file) - 8, stream.data());
    return qUncompress(stream + file.mid(8));
}

inline SwfTags walkSwfTags(const QByteArray &data)
{
    SwfTags out;
    if (data.isEmpty())
        return out;
    const auto byte = [&data](qsizetype i) { return quint8(data[i]); };
    const int nbits = byte(0) >> 3;
    qsizetype pos = (5 + 4 * nbits + 7) / 8 + 4; // stage, frame rate, frame count
    while (pos + 2 <= data.size()) {
        const quint16 head = quint16(byte(pos) | byte(pos + 1) << 8);
        qint64 length = head & 0x3f;
        qsizetype at = pos + 2;
        if (length == 0x3f) {
            if (at + 4 > data.size())
                return out;
            length = qFromLittleEndian<quint32>(data.constData() + at);
            at += 4;
        }
        if (at + length > data.size())
            return out;
        out.tags.append({ head >> 6, pos, qsizetype(at + length) });
        pos = at + length;
        if (head >> 6 == 0) {
            out.whole = pos == data.size();
            return out;
        }
    }
    return out;
}

} // namespace kxtest
