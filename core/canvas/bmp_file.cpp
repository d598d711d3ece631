#include "core/canvas/bmp_file.h"

#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <optional>

namespace
{

void putLe16(QByteArray &b, int offset, quint16 v)
{
    qToLittleEndian(v, b.data() + offset);
}
void putLe32(QByteArray &b, int offset, quint32 v)
{
    qToLittleEndian(v, b.data() + offset);
}

constexpr int kFileHeader = 14;

// The plain 24-bit uncompressed BMP, the kind the program writes and the sign folders hold, read
// straight from its rows; null for any other kind and for a file cut short, which the general
// decoder reads. Both give the same dots for the files this reads.
struct Plain24 {
    int width = 0;
    int height = 0; // rows; the file stores them bottom-up unless topDown
    bool topDown = false;
    qint64 offset = 0; // of the first row stored
    qint64 stride = 0;
};

std::optional<Plain24> plain24(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < kFileHeader + 40 || d[0] != 'B' || d[1] != 'M')
        return std::nullopt;
    const quint32 offset = qFromLittleEndian<quint32>(d + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(d + 14);
    const qint32 width = qFromLittleEndian<qint32>(d + 18);
    const qint32 height = qFromLittleEndian<qint32>(d + 22);
    const quint16 planes = qFromLittleEndian<quint16>(d + 26);
    const quint16 bits = qFromLittleEndian<quint16>(d + 28);
    const quint32 compression = qFromLittleEndian<quint32>(d + 30);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(d + 46);
    // The Windows headers the general decoder takes for these files.
    const bool windowsHeader = headerSize == 40 || headerSize == 108 || headerSize == 124;
    if (!windowsHeader || planes != 1 || bits != 24 || compression != 0 || coloursUsed != 0
        || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min()
        || offset < kFileHeader + headerSize)
        return std::nullopt;
    Plain24 p;
    p.width = width;
    p.height = height < 0 ? -height : height;
    p.topDown = height < 0;
    p.offset = offset;
    p.stride = (qint64(width) * 3 + 3) & ~qint64(3);
    if (p.offset > size || p.height > (size - p.offset) / p.stride)
        return std::nullopt;
    return p;
}

// Whether the header describes uncompressed rows the file does not hold whole. The general
// decoder would stop at the end of the file and leave the rows it did not get as whatever the
// memory held, dots no one drew; such a file is refused instead. Compressed rows and headers of
// other kinds are left to the decoder.
bool cutShort(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < kFileHeader + 4 || d[0] != 'B' || d[1] != 'M')
        return false;
    const quint32 headerSize = qFromLittleEndian<quint32>(d + 14);
    qint64 width = 0;
    qint64 height = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    if (headerSize == 12 && size >= kFileHeader + 12) {
        width = qFromLittleEndian<quint16>(d + 18);
        height = qFromLittleEndian<quint16>(d + 20);
        bits = qFromLittleEndian<quint16>(d + 24);
    } else if (headerSize >= 40 && size >= kFileHeader + 40) {
        width = qFromLittleEndian<qint32>(d + 18);
        height = qFromLittleEndian<qint32>(d + 22);
        bits = qFromLittleEndian<quint16>(d + 28);
        compression = qFromLittleEndian<quint32>(d + 30);
    } else {
        return false;
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    const bool depth
        = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!uncompressed || !depth || width <= 0 || height == 0)
        return false;
    const qint64 rows = height < 0 ? -height : height;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    // The rows start at the offset the file gives, and never before the header's end.
    const qint64 start
        = std::max<qint64>(qFromLittleEndian<quint32>(d + 10), kFileHeader + headerSize);
    return start > size || rows > (size - start) / stride;
}

QImage decodePlain24(const QByteArray &bytes, const Plain24 &p)
{
    QImage image(p.width, p.height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const auto *rows = reinterpret_cast<const uchar *>(bytes.constData()) + p.offset;
    for (int y = 0; y < p.height; ++y) {
        const uchar *in = rows + p.stride * (p.topDown ? y : p.height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < p.width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

QString tooLarge(const QString &path, qint64 width, qint64 height)
{
    return QStringLiteral("%1: a picture of %2 x %3 dots is larger than any sign")
        .arg(path)
        .arg(width)
        .arg(height);
}

} // namespace

QByteArray bmp24Bytes(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.isNull() ? 0 : image.width();
    const int h = image.isNull() ? 0 : image.height();
    const int stride = (w * 3 + 3) & ~3;
    const quint32 dataSize = quint32(stride) * quint32(h);

    QByteArray b(54 + int(dataSize), '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, 54 + dataSize);
    putLe32(b, 10, 54);
    putLe32(b, 14, 40);
    putLe32(b, 18, quint32(w));
    putLe32(b, 22, quint32(h));
    putLe16(b, 26, 1);
    putLe16(b, 28, 24);
    putLe32(b, 30, 0);
    putLe32(b, 34, dataSize);
    putLe32(b, 38, 3780); // 96 dots per inch
    putLe32(b, 42, 3780);

    char *out = b.data() + 54;
    for (int row = h - 1; row >= 0; --row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        char *p = out;
        for (int x = 0; x < w; ++x) {
            *p++ = char(qBlue(line[x]));
            *p++ = char(qGreen(line[x]));
            *p++ = char(qRed(line[x]));
        }
        out += stride;
    }
    return b;
}

bool writeBmp24(const QString &path, const QImage &image, QString *error)
{
    return files::writeFileAtomically(path, bmp24Bytes(image), error);
}

QImage readBmp(const QString &path, QString *error)
{
    const files::ReadOutcome read = files::readBounded(path, files::bound::kPicture);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return QImage();
    }
    if (const std::optional<Plain24> plain = plain24(read.bytes)) {
        if (qint64(plain->width) * plain->height > files::bound::kPictureDots) {
            if (error)
                *error = tooLarge(path, plain->width, plain->height);
            return QImage();
        }
        QImage image = decodePlain24(read.bytes, *plain);
        if (image.isNull() && error)
            *error = QStringLiteral("%1: no memory for the picture").arg(path);
        return image;
    }
    QBuffer buffer;
    buffer.setData(read.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    // The header's size, before the decoder allocates the dots.
    const QSize size = reader.size();
    if (size.isValid()
        && qint64(size.width()) * qint64(size.height()) > files::bound::kPictureDots) {
        if (error)
            *error = tooLarge(path, size.width(), size.height());
        return QImage();
    }
    if (cutShort(read.bytes)) {
        if (error)
            *error = QStringLiteral("%1: the picture file is cut short").arg(path);
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}
