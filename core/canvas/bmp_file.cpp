#include "core/canvas/bmp_file.h"

#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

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
            *error = QStringLiteral("%1: a picture of %2 x %3 dots is larger than any sign")
                         .arg(path)
                         .arg(size.width())
                         .arg(size.height());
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
