#include "core/canvas/canvas.h"
#include "core/canvas/font_faces.h"
#include "tests/canvas/canvas_test_support.h"
#include "tests/support/print_qstring.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kRed = 0x0000FF;

// What QPainter itself draws of the text in the font, its cell's top-left corner at (x, y), on a
// black picture: the canvas is to light exactly the dots QPainter lights, wherever the text was
// drawn before.
QImage painted(int width, int height, const CanvasFont &font, int x, int y, const QString &text)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::black);
    QImage lit = img.copy();
    {
        QPainter p(&lit);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(qtFont(font));
        p.setPen(Qt::white);
        p.drawText(QPoint(x, y + cellMetrics(font).baseline), text);
    }
    for (int row = 0; row < height; ++row) {
        const QRgb *in = reinterpret_cast<const QRgb *>(lit.constScanLine(row));
        QRgb *out = reinterpret_cast<QRgb *>(img.scanLine(row));
        for (int col = 0; col < width; ++col)
            out[col] = qRed(in[col]) >= 128 ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    }
    return img;
}

struct Placement {
    int x;
    int y;
};

void PrintTo(const Placement &p, std::ostream *os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

class KeptGlyphs : public ::testing::TestWithParam<Placement>
{
};

// Fonts that differ in one thing only, met one after another on one canvas, each text first
// drawn elsewhere: what is kept of a text in one font never stands in for another font, and a
// glyph cut to its ink lands where QPainter puts it, also when it hangs over an edge.
TEST_P(KeptGlyphs, DrawAsQPainterDrawsThem)
{
    if (!familyInstalled(QStringLiteral("Liberation Sans"))
        || !familyInstalled(QStringLiteral("Liberation Serif")))
        GTEST_SKIP() << "fonts Liberation Sans and Serif are not installed";
    std::vector<CanvasFont> fonts;
    const CanvasFont plain { QStringLiteral("Arial"), 12 };
    fonts.push_back(plain);
    CanvasFont f = plain;
    f.bold = true;
    fonts.push_back(f);
    f = plain;
    f.italic = true;
    fonts.push_back(f);
    f = plain;
    f.underline = true;
    fonts.push_back(f);
    f = plain;
    f.strikethrough = true;
    fonts.push_back(f);
    f = plain;
    f.size = 13;
    fonts.push_back(f);
    f = plain;
    f.name = QStringLiteral("Times New Roman");
    fonts.push_back(f);

    const Placement at = GetParam();
    Canvas canvas(40, 24);
    canvas.setForeColour(kRed);
    for (const QString &text : { QStringLiteral("W"), QStringLiteral("g"), QStringLiteral("Wg") }) {
        for (int round = 0; round < 2; ++round) {
            for (const CanvasFont &font : fonts) {
                ASSERT_TRUE(canvas.setFont(font));
                canvas.cls();
                canvas.setCurrentX(at.x + 7 * round - 3);
                canvas.setCurrentY(at.y - round);
                canvas.print(text);
                canvas.cls();
                canvas.setCurrentX(at.x);
                canvas.setCurrentY(at.y);
                canvas.print(text);
                const std::string name = font.name.toStdString() + " " + std::to_string(font.size)
                    + " " + std::to_string(font.bold) + std::to_string(font.italic)
                    + std::to_string(font.underline) + std::to_string(font.strikethrough) + " "
                    + text.toStdString();
                ASSERT_EQ(canvas.image(), painted(40, 24, font, at.x, at.y, text)) << name;
                ASSERT_EQ(
                    canvas.textWidth(text), canvasFontMetrics(qtFont(font)).horizontalAdvance(text))
                    << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, KeptGlyphs,
    ::testing::Values(Placement { 5, 3 }, Placement { -4, 2 }, Placement { 33, 4 },
        Placement { 10, -6 }, Placement { 12, 15 }, Placement { -60, 3 }));

// More texts in one font than are kept at once, and glyphs too big to keep: each measures and
// draws as on a canvas that never met another text.
TEST(KeptGlyphs, AFontThatMetManyTextsStillDrawsAndMeasuresEachAsFresh)
{
    if (!familyInstalled(QStringLiteral("AR PL UMing TW")))
        GTEST_SKIP() << "font AR PL UMing TW is not installed";
    // At 60 points a few hundred ideographs outgrow what a font keeps; at 160 each is too big.
    for (const auto &[points, count] : { std::pair { 60.0, 260 }, std::pair { 160.0, 40 } }) {
        const CanvasFont font { QString::fromUtf8("新細明體"), points };
        Canvas shared(120, 120);
        shared.setForeColour(kRed);
        ASSERT_TRUE(shared.setFont(font));
        std::vector<QString> texts;
        for (char32_t c = 0x4E00; c < char32_t(0x4E00 + count); ++c)
            texts.push_back(QString::fromUcs4(&c, 1));
        for (int n = 0; n < 5000; ++n)
            shared.textWidth(QString::number(n));
        for (const QString &text : texts) {
            shared.setCurrentX(4);
            shared.setCurrentY(2);
            shared.print(text);
        }
        for (size_t i = 0; i < texts.size(); i += 13) {
            shared.cls();
            shared.setCurrentX(4);
            shared.setCurrentY(2);
            shared.print(texts[i]);
            Canvas fresh(120, 120);
            fresh.setForeColour(kRed);
            ASSERT_TRUE(fresh.setFont(font));
            fresh.setCurrentX(4);
            fresh.setCurrentY(2);
            fresh.print(texts[i]);
            ASSERT_EQ(shared.image(), fresh.image()) << points << " " << i;
            ASSERT_EQ(shared.textWidth(texts[i]), fresh.textWidth(texts[i])) << points << " " << i;
            const QString number = QString::number(i * 37);
            ASSERT_EQ(shared.textWidth(number), fresh.textWidth(number)) << number.toStdString();
        }
    }
}

} // namespace
