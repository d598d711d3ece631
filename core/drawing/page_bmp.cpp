/*
 * Produces the page picture in one of two ways: the canvas saves its own image, or each dot's
 * colour parts are cut by thresholds and written behind a template's header. The second way runs
 * readBmpTemplate, thresholdBmpBytes and an atomic write in that order, and a refused template
 * ends it before the target is touched. The saving functions do not check the stem themselves.
 */
#include "core/drawing/page_bmp.h"

#include "core/canvas/canvas.h"
#include "core/drawing/drawing_texts.h"
#include "core/encode/encoders.h"
#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/codepage.h"

#include <QFile>

namespace drawing
{
namespace
{

constexpr int kHeaderSize = 54;

// The quint8 casts matter where char is signed: a byte of 0x80 or more would otherwise set all
// higher bits. The bytes 36 00 00 00 give 54. The caller keeps at + 3 inside the array.
quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b.at(at))) | quint32(quint8(b.at(at + 1))) << 8
        | quint32(quint8(b.at(at + 2))) << 16 | quint32(quint8(b.at(at + 3))) << 24;
}

quint16 le16(const QByteArray &b, int at)
{
    return quint16(quint8(b.at(at)) | quint8(b.at(at + 1)) << 8);
}

void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

char kept(int part, double threshold)
{
    return part > threshold ? char(part) : char(0);
}

} // namespace

QString defaultBmpStem(int page)
{
    return QStringLiteral("P") + QString::number(page);
}

QString bmpFileName(const QString &stem)
{
    return stem + QStringLiteral(".BMP");
}

std::optional<QString> bmpStemRefusal(const QString &stem)
{
    const QByteArray bytes = cp::encode(stem);
    // Decoding the encoded bytes must give the stem back, which catches characters the code page
    // cannot hold. A stem that is also too long gets this message, as the length is tested later.
    if (!files::isPlainName(bmpFileName(stem)) || cp::decode(bytes) != stem)
        return texts::bmpNameNotPlain;
    // Bytes count here, not characters: five characters of two bytes each make 10 and are refused.
    if (bytes.size() > 8)
        return texts::bmpNameTooLong;
    return std::nullopt;
}

BmpBytes readBmpTemplate(const QString &folder)
{
    BmpBytes r;
    const auto path = files::findFileNoCase(folder, QStringLiteral("clr.bmp"));
    // Only its header is used; a FIFO of that name must not stop the window.
    files::FileLook look;
    const int fd = path
        ? files::openRegularFile(*path, files::Links::Follow, 0, &look, nullptr, nullptr)
        : -1;
    if (fd < 0) {
        r.error = texts::bmpTemplateMissing;
        return r;
    }
    QFile f;
    // The QFile now owns the descriptor and closes it on both returns below.
    f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QByteArray h = f.read(kHeaderSize);
    // The size test must stay first, as it keeps the reads behind it inside the array.
    if (h.size() < kHeaderSize || !h.startsWith("BM") || le32(h, 10) != kHeaderSize
        || le32(h, 14) != 40 || le16(h, 28) != 24 || le32(h, 30) != 0) {
        r.error = texts::bmpTemplateBroken;
        return r;
    }
    r.ok = true;
    r.bytes = h;
    return r;
}

BmpBytes thresholdBmpBytes(
    const QByteArray &header, const QImage &dots, const Thresholds &thresholds, bool swap)
{
    BmpBytes r;
    if (header.size() < kHeaderSize) {
        r.error = texts::bmpTemplateBroken;
        return r;
    }
    const int width = dots.width();
    const int height = dots.height();
    // Rounds up to a multiple of 4: 10 dots need 30 bytes and take 32, so 4 such rows give an
    // image size of 128 and a file size of 182.
    const int rowBytes = (3 * width + 3) & ~3;
    const quint32 imageSize = quint32(rowBytes) * quint32(height);
    QByteArray out = header.left(kHeaderSize);
    put32(out, 2, kHeaderSize + imageSize);
    put32(out, 18, quint32(width));
    put32(out, 22, quint32(height));
    put32(out, 34, imageSize);
    out.reserve(kHeaderSize + int(imageSize));
    const QImage image = dots.convertToFormat(QImage::Format_RGB32);
    // One buffer serves every row; the dots overwrite only its first 3 * width bytes, so the
    // padding stays zero.
    QByteArray row(rowBytes, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const encode::ColorParts p = encode::SPLITCOLOR(Canvas::colourValue(line[x]), swap);
            row[3 * x] = kept(p.b, thresholds.blue);
            row[3 * x + 1] = kept(p.g, thresholds.green);
            row[3 * x + 2] = kept(p.r, thresholds.red);
        }
        out += row;
    }
    r.ok = true;
    r.bytes = out;
    return r;
}

bool saveShownBmp(const Canvas &canvas, const QString &folder, const QString &stem, QString *error)
{
    return canvas.saveBmp(files::resolve(folder, bmpFileName(stem)), error);
}

bool saveThresholdBmp(const Canvas &canvas, const QString &folder, const QString &stem,
    const Thresholds &thresholds, bool swap, QString *error)
{
    const BmpBytes header = readBmpTemplate(folder);
    if (!header.ok) {
        if (error)
            *error = header.error;
        return false;
    }
    // A header accepted by readBmpTemplate has its 54 bytes, so the size refusal cannot occur
    // here.
    const BmpBytes file = thresholdBmpBytes(header.bytes, canvas.image(), thresholds, swap);
    return files::writeFileAtomically(files::resolve(folder, bmpFileName(stem)), file.bytes, error);
}

} // namespace drawing
