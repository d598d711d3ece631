// Page pictures: a BMP of any depth in, a 24-bit BMP out.
#include "core/canvas/bmp_file.h"
#include "core/canvas/canvas.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("PAGE.BMP"), fuzz::bytes(data, size));
    const QImage picture = readBmp(path);
    // The width is widened to 64 bits so that the product cannot overflow. Pictures above
    // 1,048,576 pixels are skipped to keep each input quick.
    if (picture.isNull() || qint64(picture.width()) * picture.height() > 1 << 20)
        return 0;
    (void)bmp24Bytes(picture);
    Canvas canvas(32, 16);
    // Loads the same file again, this time through the canvas's own path.
    canvas.loadPicture(path);
    (void)canvas.point(0, 0);
    return 0;
}
