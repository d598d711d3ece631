#include "core/canvas/bmp_file.h"

#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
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

// The fields of a BMP's file header and of its info header, a Windows one (40 bytes or more) or
// an OS/2 1.x one (12 bytes); nothing for a file too short for them or no BMP.
struct BmpHeader {
    quint32 offset = 0; // of the rows, as the file gives it
    quint32 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for rows stored top-down
    quint16 planes = 1;
    quint16 bits = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;

    qint64 rows() const { return height < 0 ? -height : height; }
    qint64 stride() const { return (width * bits + 31) / 32 * 4; }
    // Uncompressed rows of a depth the format has, which the file must hold whole.
    bool plainRows() const
    {
        const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
        const bool depth
            = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        return uncompressed && depth && width > 0 && height != 0;
    }
    // Where such rows start: at the offset the file gives, and never before the header's end.
    qint64 rowsStart() const { return std::max<qint64>(offset, kFileHeader + headerSize); }
    bool rowsWhole(qint64 fileSize) const
    {
        const qint64 start = rowsStart();
        return start <= fileSize && rows() <= (fileSize - start) / stride();
    }
};

std::optional<BmpHeader> bmpHeader(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < kFileHeader + 4 || d[0] != 'B' || d[1] != 'M')
        return std::nullopt;
    BmpHeader h;
    h.offset = qFromLittleEndian<quint32>(d + 10);
    h.headerSize = qFromLittleEndian<quint32>(d + 14);
    if (h.headerSize == 12 && size >= kFileHeader + 12) {
        h.width = qFromLittleEndian<quint16>(d + 18);
        h.height = qFromLittleEndian<quint16>(d + 20);
        h.planes = qFromLittleEndian<quint16>(d + 22);
        h.bits = qFromLittleEndian<quint16>(d + 24);
    } else if (h.headerSize >= 40 && size >= kFileHeader + 40) {
        h.width = qFromLittleEndian<qint32>(d + 18);
        h.height = qFromLittleEndian<qint32>(d + 22);
        h.planes = qFromLittleEndian<quint16>(d + 26);
        h.bits = qFromLittleEndian<quint16>(d + 28);
        h.compression = qFromLittleEndian<quint32>(d + 30);
        h.coloursUsed = qFromLittleEndian<quint32>(d + 46);
    } else {
        return std::nullopt;
    }
    return h;
}

// The plain 24-bit uncompressed BMP, the kind the program writes and the sign folders hold, whole:
// read straight from its rows. Every other kind, and a file cut short, is the general decoder's.
// Both give the same dots for the files this takes.
bool plain24(const BmpHeader &h, qint64 fileSize)
{
    // The Windows headers the general decoder takes for these files.
    const bool windowsHeader = h.headerSize == 40 || h.headerSize == 108 || h.headerSize == 124;
    return windowsHeader && h.planes == 1 && h.bits == 24 && h.compression == 0
        && h.coloursUsed == 0 && h.plainRows() && h.offset >= kFileHeader + h.headerSize
        && h.rowsWhole(fileSize);
}

QImage decodePlain24(const QByteArray &bytes, const BmpHeader &h)
{
    const int width = int(h.width);
    const int height = int(h.rows());
    const qint64 stride = h.stride();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const auto *rows = reinterpret_cast<const uchar *>(bytes.constData()) + h.offset;
    for (int y = 0; y < height; ++y) {
        const uchar *in = rows + stride * (h.height < 0 ? y : height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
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
    // A null image gives zero width and height, so the result is a header without pixels.
    const int w = image.isNull() ? 0 : image.width();
    const int h = image.isNull() ? 0 : image.height();
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 dataSize = quint32(stride) * quint32(h);

    // Filled with zeros, so the row padding and the header fields not set below need no writing.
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
    // The positive height in the header announces bottom-up rows, so the last image row has to
    // come first.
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
    const std::optional<BmpHeader> header = bmpHeader(read.bytes);
    if (header && plain24(*header, read.bytes.size())) {
        if (header->width * header->rows() > files::bound::kPictureDots) {
            if (error)
                *error = tooLarge(path, header->width, header->rows());
            return QImage();
        }
        QImage image = decodePlain24(read.bytes, *header);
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
    if (header && header->plainRows() && !header->rowsWhole(read.bytes.size())) {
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
