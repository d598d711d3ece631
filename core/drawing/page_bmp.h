#pragma once
// Saving the preview as a page picture of the program folder: as shown, or as the sign lights
// it, each colour part kept only above its threshold, with the header of the blank picture
// "clr.bmp".
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class Canvas;

namespace drawing
{

// "P" and the page number: the name the command offers.
QString defaultBmpStem(int page);

// Why a stem the operator typed cannot name the page's picture, or nullopt when it can: the
// page record holds 8 bytes of the name in the system code page, so a longer stem would name
// another file; a stem that is no plain file name of the folder (a folder part, "..", a
// character the code page lacks) is refused too. The empty stem is Cancel, the caller's.
std::optional<QString> bmpStemRefusal(const QString &stem);

// "stem.BMP".
QString bmpFileName(const QString &stem);

struct Thresholds {
    double red = 40; // a part is kept when greater than its threshold
    double green = 40;
    double blue = 40;
};

struct BmpBytes {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// The first 54 bytes of the folder's "clr.bmp" (found in any letter case). A missing template,
// one shorter than 54 bytes or one that is no uncompressed 24-bit BMP with a 40-byte
// information header fails: the dots always follow at offset 54, three bytes a dot.
BmpBytes readBmpTemplate(const QString &folder);

// The file of the thresholds: the template's header with width, height, file size and image
// size set for the dots, then the rows bottom-up, each dot blue, green, red, each part kept
// only when greater than its threshold, each row padded with zeros to a multiple of 4 bytes.
// With the swap, red and green are exchanged as the sign receives them (so the byte in the
// green place is the dot's red part, tested against the green threshold).
BmpBytes thresholdBmpBytes(
    const QByteArray &header, const QImage &dots, const Thresholds &thresholds, bool swap);

// The two commands' files: "stem.BMP" in the folder, replacing a file of that name in any
// letter case; a failed write leaves the old file. The stem must have passed bmpStemRefusal.
bool saveShownBmp(
    const Canvas &canvas, const QString &folder, const QString &stem, QString *error = nullptr);
bool saveThresholdBmp(const Canvas &canvas, const QString &folder, const QString &stem,
    const Thresholds &thresholds, bool swap, QString *error = nullptr);

} // namespace drawing
