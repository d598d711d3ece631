/*
 * Checks the pictures the drawing tool keeps in a folder: the ring of nine numbered snapshots, and
 * the before and after pictures of a shape edit. The fixture's one canvas is both what gets saved
 * and what loading overwrites, so the tests mark it with single dots and look for them on the
 * canvas or in the files. A ring's slot is the place the next save fills; back and forward move it
 * and load what is stored there.
 */
#include "core/canvas/bmp_file.h"
#include "core/canvas/canvas.h"
#include "core/drawing/drawing_texts.h"
#include "core/drawing/tool_files.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using drawing::ShapeStyle;
using drawing::SnapshotRing;

struct ToolFolder : ::testing::Test {
    QTemporaryDir folder;
    Canvas canvas { 16, 8 };
    QString dir() const { return folder.path(); }
    void touch(const QString &name)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList names() const
    {
        QStringList n = QDir(dir()).entryList(QDir::Files);
        n.sort();
        return n;
    }
    // The colour of the dot of a saved picture.
    int savedDot(const QString &name, int x, int y) const
    {
        const QImage image = readBmp(folder.filePath(name));
        // -2 marks an unreadable picture and differs from the colours the tests expect.
        return image.isNull() ? -2 : Canvas::colourValue(image.pixel(x, y));
    }
};

TEST_F(ToolFolder, OpeningTheToolDeletesOnlyTheRingsSnapshots)
{
    // Near misses of the snapshot names: a number outside 1 to 9, no number, or extra text before
    // or after. They must survive the reset, while the four names touched below go, whatever their
    // letter case.
    const QStringList mine = { QStringLiteral("TEMPLE.BMP"), QStringLiteral("TEMP10.bmp"),
        QStringLiteral("TEMP0.bmp"), QStringLiteral("TEMP.BMP"), QStringLiteral("xTEMP1.bmp"),
        QStringLiteral("TEMP1.bmp.bak") };
    for (const QString &n : mine)
        touch(n);
    for (const char *n : { "TEMP1.bmp", "temp2.BMP", "TEMP9.BMP", "Temp5.Bmp" })
        touch(QString::fromLatin1(n));
    SnapshotRing ring;
    ring.save(canvas, dir());
    ring.save(canvas, dir());
    EXPECT_EQ(ring.slot(), 3);

    ring.reset(dir());
    EXPECT_EQ(ring.slot(), 1);
    EXPECT_EQ(ring.saveCaption(), QString::fromUtf8("保存1"));
    QStringList expected = mine;
    expected.sort();
    EXPECT_EQ(names(), expected);
}

TEST_F(ToolFolder, SaveGoesRoundTheRingAndTheArrowsStopAtItsEnds)
{
    SnapshotRing ring;
    ring.reset(dir());
    for (int slot = 1; slot <= 3; ++slot) {
        // Dots pile up: snapshot n holds dots 1 to n, so TEMP2 has dot 2 but not dot 3, and a
        // loaded picture shows which slot it came from.
        canvas.pset(slot, 0, 255);
        EXPECT_TRUE(ring.save(canvas, dir()));
    }
    EXPECT_EQ(ring.saveCaption(), QString::fromUtf8("保存4"));
    EXPECT_EQ(savedDot(QStringLiteral("TEMP2.bmp"), 2, 0), 255);
    EXPECT_EQ(savedDot(QStringLiteral("TEMP2.bmp"), 3, 0), 0);

    // Cleared so that a dot seen after going back can only come from the file.
    canvas.cls();
    ring.back(canvas, dir());
    EXPECT_EQ(ring.slot(), 3);
    EXPECT_EQ(canvas.point(3, 0), 255) << "<< loads the last one saved";
    ring.back(canvas, dir());
    ring.back(canvas, dir());
    EXPECT_EQ(ring.slot(), 1);
    EXPECT_EQ(canvas.point(2, 0), 0);
    EXPECT_EQ(canvas.point(1, 0), 255);
    canvas.pset(7, 7, 65280);
    ring.back(canvas, dir());
    EXPECT_EQ(ring.slot(), 1);
    EXPECT_EQ(ring.saveCaption(), QString::fromUtf8("保存1"));
    EXPECT_EQ(canvas.point(7, 7), 65280) << "<< in slot 1 loads nothing";

    // Slots 2 and 3 load on the way, which wipes the unsaved dot at (7, 7); slot 4 is empty and
    // keeps picture 3.
    ring.forward(canvas, dir());
    ring.forward(canvas, dir());
    ring.forward(canvas, dir());
    EXPECT_EQ(ring.slot(), 4);
    EXPECT_EQ(canvas.point(3, 0), 255) << "slot 4 has no snapshot: the preview stays";
    EXPECT_EQ(canvas.point(7, 7), 0);
    for (int i = 0; i < 8; ++i)
        ring.forward(canvas, dir());
    EXPECT_EQ(ring.slot(), 9);
    EXPECT_EQ(ring.saveCaption(), QString::fromUtf8("保存9"));
}

TEST_F(ToolFolder, SlotNineWrapsToOneAndTheNextSaveOverwritesSlotOne)
{
    SnapshotRing ring;
    ring.reset(dir());
    for (int i = 0; i < 8; ++i)
        ring.save(canvas, dir());
    EXPECT_EQ(ring.slot(), 9);
    // The dot is set after eight saves, so it tells the new TEMP9 from the old TEMP1 until the
    // tenth save overwrites slot 1.
    canvas.pset(0, 0, 255);
    ring.save(canvas, dir());
    EXPECT_EQ(ring.saveCaption(), QString::fromUtf8("保存1"));
    EXPECT_EQ(savedDot(QStringLiteral("TEMP9.bmp"), 0, 0), 255);
    EXPECT_EQ(savedDot(QStringLiteral("TEMP1.bmp"), 0, 0), 0);
    ring.save(canvas, dir());
    EXPECT_EQ(savedDot(QStringLiteral("TEMP1.bmp"), 0, 0), 255);
    EXPECT_EQ(names().size(), 9);
}

TEST_F(ToolFolder, ACornerEditRedrawsOnTheBeforePictureAndSavesTheAfterPicture)
{
    // This dot is in the before picture but outside the box, so finding it again shows that the
    // red fill was replaced by the file and not just drawn over.
    canvas.pset(15, 7, 65535);
    ASSERT_TRUE(drawing::savePreview(canvas, dir(), texts::toolBeforePicture));
    canvas.filledBox(0, 0, 15, 7, 255); // what the drag drew since
    EXPECT_TRUE(drawing::redrawShape(canvas, dir(), { 1, 1, 4, 3, 65280, ShapeStyle::Box }));
    EXPECT_EQ(canvas.point(0, 0), 0);
    EXPECT_EQ(canvas.point(1, 1), 65280);
    EXPECT_EQ(canvas.point(2, 2), 0);
    EXPECT_EQ(canvas.point(15, 7), 65535);
    EXPECT_EQ(savedDot(QStringLiteral("HOU.BMP"), 4, 3), 65280);

    // A style that draws nothing still restores the before picture and saves it.
    EXPECT_TRUE(drawing::redrawShape(canvas, dir(), { 1, 1, 4, 3, 65280, ShapeStyle::None }));
    EXPECT_EQ(canvas.point(1, 1), 0);
    EXPECT_EQ(savedDot(QStringLiteral("HOU.BMP"), 4, 3), 0);
}

TEST_F(ToolFolder, WithoutABeforePictureACornerEditRedrawsNothing)
{
    canvas.pset(3, 3, 255);
    // On failure the canvas keeps its dot, nothing is drawn at the corner and no after picture is
    // written.
    EXPECT_FALSE(drawing::redrawShape(canvas, dir(), { 0, 0, 5, 5, 65280, ShapeStyle::FilledBox }));
    EXPECT_EQ(canvas.point(3, 3), 255);
    EXPECT_EQ(canvas.point(0, 0), 0);
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(ToolFolder, TheBeforePictureIsFoundInAnyLetterCase)
{
    canvas.pset(2, 2, 255);
    ASSERT_TRUE(drawing::savePreview(canvas, dir(), QStringLiteral("qian.bmp")));
    canvas.cls();
    // This style draws nothing, so the dot can come back only from the file.
    EXPECT_TRUE(drawing::redrawShape(canvas, dir(), { 0, 0, 0, 0, 255, ShapeStyle::None }));
    EXPECT_EQ(canvas.point(2, 2), 255);
}

} // namespace
