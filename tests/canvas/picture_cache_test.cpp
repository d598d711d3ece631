#include "core/canvas/bmp_file.h"
#include "core/canvas/picture_cache.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

QImage filled(QRgb rgb, int width = 8, int height = 4)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(rgb);
    return img;
}

class PictureCacheTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeBmp24(path, filled(qRgb(255, 0, 0))));
    }

    // The same bytes written over the file in place, not through a new file.
    void rewriteInPlace(const QImage &image)
    {
        const QByteArray bytes = bmp24Bytes(image);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("CLR.BMP"));
    PictureCache cache;
};

struct ChangeCase {
    const char *name;
    std::function<void(PictureCacheTest &)> change;
    bool decodedAgain;
    QRgb dot; // what the second read shows at (0, 0); 0 for no picture
};

class FileChanges : public PictureCacheTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(FileChanges, APictureIsDecodedAgainOnlyWhenItsFileChanged)
{
    const ChangeCase &c = GetParam();
    const QImage first = cache.read(path);
    ASSERT_FALSE(first.isNull());
    c.change(*this);
    QString error;
    const QImage second = cache.read(path, &error);
    if (c.dot == 0) {
        EXPECT_TRUE(second.isNull());
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.pixel(0, 0), c.dot);
    // A picture from the cache shares the dots of the first read.
    EXPECT_EQ(second.cacheKey() != first.cacheKey(), c.decodedAgain);
}

INSTANTIATE_TEST_SUITE_P(, FileChanges,
    ::testing::Values(ChangeCase { "Unchanged", [](PictureCacheTest &) {}, false, qRgb(255, 0, 0) },
        ChangeCase { "RewrittenInPlaceWithTheSameSize",
            [](PictureCacheTest &t) { t.rewriteInPlace(filled(qRgb(0, 255, 0))); }, true,
            qRgb(0, 255, 0) },
        ChangeCase { "ReplacedByAnotherFile",
            [](PictureCacheTest &t) { ASSERT_TRUE(writeBmp24(t.path, filled(qRgb(0, 0, 255)))); },
            true, qRgb(0, 0, 255) },
        // Written again and given back its old modification time: the status change shows it.
        ChangeCase { "RewrittenWithItsOldTime",
            [](PictureCacheTest &t) {
                struct stat st;
                ASSERT_EQ(::stat(QFile::encodeName(t.path).constData(), &st), 0);
                t.rewriteInPlace(filled(qRgb(0, 255, 255)));
                const struct timespec times[2] = { st.st_atim, st.st_mtim };
                ASSERT_EQ(
                    ::utimensat(AT_FDCWD, QFile::encodeName(t.path).constData(), times, 0), 0);
            },
            true, qRgb(0, 255, 255) },
        ChangeCase {
            "Removed", [](PictureCacheTest &t) { ASSERT_TRUE(QFile::remove(t.path)); }, true, 0 },
        ChangeCase { "NoLongerABmp",
            [](PictureCacheTest &t) {
                QFile f(t.path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("not a picture");
            },
            true, 0 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PictureCacheTest, PathsAreKeptApart)
{
    const QString other = dir.filePath(QStringLiteral("SUN.BMP"));
    ASSERT_TRUE(writeBmp24(other, filled(qRgb(0, 0, 255))));
    const QImage red = cache.read(path);
    const QImage blue = cache.read(other);
    EXPECT_EQ(cache.read(path).cacheKey(), red.cacheKey());
    EXPECT_EQ(cache.read(other).cacheKey(), blue.cacheKey());
    EXPECT_EQ(cache.read(other).pixel(0, 0), qRgb(0, 0, 255));
}

// What the budget cannot hold goes, the picture used longest ago first.
TEST_F(PictureCacheTest, TheBudgetKeepsTheMostRecentlyUsed)
{
    const qsizetype one = filled(0).sizeInBytes();
    PictureCache small(2 * one);
    QStringList paths;
    for (const char *name : { "A.BMP", "B.BMP", "C.BMP" }) {
        paths << dir.filePath(QLatin1String(name));
        ASSERT_TRUE(writeBmp24(paths.last(), filled(qRgb(9, 9, 9))));
    }
    const QImage a = small.read(paths[0]);
    const QImage b = small.read(paths[1]);
    EXPECT_EQ(small.read(paths[0]).cacheKey(), a.cacheKey()); // A used after B
    small.read(paths[2]); // B goes
    EXPECT_EQ(small.read(paths[0]).cacheKey(), a.cacheKey());
    EXPECT_NE(small.read(paths[1]).cacheKey(), b.cacheKey());

    PictureCache tiny(one - 1);
    const QImage big = tiny.read(path);
    EXPECT_NE(tiny.read(path).cacheKey(), big.cacheKey());
}

} // namespace
