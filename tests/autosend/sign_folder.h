#pragma once
// A temporary sign folder for the automatic sender's tests: the exchange play file, its page
// settings, text and pictures, and the page bitmaps a controller should receive for pictures
// whose dots are known.
#include "core/canvas/bmp_file.h"
#include "core/lang/codepage.h"
#include "core/pagerec/page_record.h"

#include "tests/sim/transfer_decoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace autosend_test
{

inline constexpr QRgb kBlack = 0xFF000000; // the preview where no picture covers it

struct PlayFile {
    int boardType = 1;
    QString length = QStringLiteral("16");
    QString height = QStringLiteral("2");
    QString port = QStringLiteral("1");
    QString page = QStringLiteral("1");
    QString address = QStringLiteral("7");
    QString clockLanguage = QStringLiteral("0");
    QString clockHours = QStringLiteral("1");
    QString textLine = QStringLiteral("FILE:TAVLOX");
    QString baudLine = QStringLiteral("9600,M");
    QString minRed = QStringLiteral("128");
    QString minGreen = QStringLiteral("128");

    // Lines 1 to 22 as the main program writes them, protocol "1" on line 21 included.
    QStringList lines() const
    {
        return { QString::number(boardType), length, height, port, page, address, clockLanguage,
            clockHours, textLine, baudLine, minRed, minGreen, QStringLiteral("040"),
            QStringLiteral("YES"), QStringLiteral("\\\\PC\\SHARE\\"), QStringLiteral("ZDQD=FALSE"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("1"), QStringLiteral("0") };
    }
};

// A page record: mode and speed indexes, picture stem, origin, gaps and bands as stored.
inline pagerec::PageRecord record(int mode, int speed, const QString &picture = QString(),
    const QString &bands = QStringLiteral("00"))
{
    pagerec::PageRecord r;
    r.setModeIndex(mode);
    r.setSpeedIndex(speed);
    r.setBmpName(picture);
    r.setXorg(QStringLiteral("00"));
    r.setYorg(QStringLiteral("00"));
    r.setXgap(QStringLiteral("00"));
    r.setYgap(QStringLiteral("00"));
    r.setBands(bands);
    return r;
}

// A picture whose dots differ from row to row and column to column, in the colours that the
// planes tell apart (red, green, yellow, black, and parts at the thresholds), different for
// every `seed`.
inline QImage patternPicture(int width, int height, int seed)
{
    static const QRgb colours[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0),
        qRgb(0, 0, 0), qRgb(128, 129, 0), qRgb(129, 128, 255), qRgb(0, 0, 255) };
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, colours[(x * 3 + y * 5 + seed * 7 + (x * y) % 4) % 7]);
    return img;
}

// The preview of a page that only shows `picture`: the picture from the top-left corner over
// the black background, cut at the sign's edges.
inline QImage previewOf(const QImage &picture, int length, int height)
{
    QImage img(length, height, QImage::Format_RGB32);
    img.fill(kBlack);
    for (int y = 0; y < std::min(height, picture.height()); ++y)
        for (int x = 0; x < std::min(length, picture.width()); ++x)
            img.setPixel(x, y, picture.pixel(x, y));
    return img;
}

// One row write as the controller expects it: the whole part of length / 8 bytes of dots,
// leftmost dot in the high bit, lit where the plane's part is above its minimum, padded with
// zeros to the row size; rows below the preview are all unlit.
inline QByteArray expectedRow(
    const QImage &preview, sim::Plane plane, int y, int length, int minRed, int minGreen)
{
    const int filled = length / 8;
    QByteArray row(sim::rowBytesFor(length), '\0');
    for (int k = 0; k < filled; ++k) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int x = 8 * k + bit;
            if (y >= preview.height() || x >= preview.width())
                continue;
            const QRgb c = preview.pixel(x, y);
            const bool lit = plane == sim::Plane::Red ? qRed(c) > minRed
                : plane == sim::Plane::Green          ? qGreen(c) > minGreen
                                                      : false;
            if (lit)
                byte |= 0x80 >> bit;
        }
        row[k] = char(byte);
    }
    return row;
}

// The page bitmap: the rows in the board type's order.
inline QByteArray expectedBitmap(
    const QImage &preview, const sim::SignGeometry &g, int minRed, int minGreen)
{
    QByteArray out;
    for (const sim::RowSlot &slot : sim::pageRowsFor(g))
        out += expectedRow(preview, slot.plane, slot.y, g.length, minRed, minGreen);
    return out;
}

class SignFolder
{
public:
    SignFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + QStringLiteral("/");
    }

    QString path() const { return m_path; }
    QString path(const QString &name) const { return m_path + name; }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }

    void putLines(const QString &name, const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += cp::encode(l, QStringLiteral("CP950")) + "\r\n";
        put(name, bytes);
    }
    void putPlayFile(const PlayFile &play) const
    {
        QStringList lines = play.lines();
        while (lines.size() < 63)
            lines << QStringLiteral("0");
        putLines(QStringLiteral("TAVLOX.RGY"), lines);
    }
    void putRecords(const QString &name, const QList<pagerec::PageRecord> &records) const
    {
        QByteArray bytes;
        for (const pagerec::PageRecord &r : records)
            bytes += r.bytes();
        put(name, bytes);
    }
    void putPicture(const QString &name, const QImage &image) const
    {
        ASSERT_TRUE(writeBmp24(path(name), image));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace autosend_test
