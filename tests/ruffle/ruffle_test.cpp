/*
 * Loads small generated Flash movies into forms::RufflePlayer and checks the frame numbers,
 * pictures and error texts that come back. The fixture writes the movies into a temporary folder,
 * places the player in a shown window and knows where the movie's red box stands on each frame.
 * The tests then find that box in a grabbed picture and compare the two rectangles. Without
 * KX_HAVE_RUFFLE a single skipped test is built instead, and the fixture skips its tests when
 * ruffle.js is absent.
 */
#include "tests/movie/testswf.h"
#include "tests/support/print_qstring.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#ifdef KX_HAVE_RUFFLE
#include "forms/events.h"
#include "forms/ruffle/ruffleplayer.h"

namespace
{

using forms::MovieError;

// The rectangle of the test movie's box in a grabbed picture: the dots that are plainly red.
QRect boxIn(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores, so the first red dot sets it and later
    // ones stretch it. A picture with no red dot gives the null rectangle back.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// Where two pictures of one size differ, for a failure message: the number of dots, the
// largest difference in a colour and the first such dot with both colours.
std::string differences(const QImage &a, const QImage &b)
{
    // Must come first: the loops take their bounds from `a` alone and would read outside a smaller
    // `b`.
    if (a.size() != b.size())
        return "different sizes";
    int count = 0;
    int largest = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest of the three channel differences, alpha left out: ff0000 against f00510
            // differs by 15, 5 and 16, so d is 16.
            const int d = qMax(qAbs(qRed(p) - qRed(q)),
                qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            if (!d)
                continue;
            // The count is still zero only at the first differing dot, so later ones are counted
            // without replacing the recorded place.
            if (!count++)
                first = QStringLiteral("(%1,%2) %3 against %4")
                            .arg(x)
                            .arg(y)
                            .arg(p & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(q & 0xffffff, 6, 16, QLatin1Char('0'));
            largest = qMax(largest, d);
        }
    return QStringLiteral("%1 dots differ, by up to %2, first at %3")
        .arg(count)
        .arg(largest)
        .arg(first)
        .toStdString();
}

class RufflePlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test has to look for the
        // files itself.
        if (!QFile::exists(forms::ruffleFolder() + QStringLiteral("/ruffle.js")))
            GTEST_SKIP() << "Ruffle's files are not installed in "
                         << forms::ruffleFolder().toStdString()
                         << " (tools/ruffle.sh installs them)";
        ASSERT_TRUE(m_dir.isValid());
        m_window.resize(200, 120);
        m_window.show();
    }

    // The widget gets the stage's size, so a dot of the movie is a dot of the picture and boxIn()
    // can be compared with expectedBox() directly. The caller owns the player; held as a local of
    // the test body, it is gone before the fixture destroys m_window.
    std::unique_ptr<forms::RufflePlayer> makePlayer(const QString &folder = forms::ruffleFolder())
    {
        auto player = std::make_unique<forms::RufflePlayer>(&m_window, folder, &forms::quitting);
        player->widget()->setGeometry(0, 0, m_movie.stage.width(), m_movie.stage.height());
        player->widget()->show();
        return player;
    }

    // The file is closed, and its bytes flushed, when `file` goes out of scope, before the caller
    // can load the path. A name used twice overwrites the earlier file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Frames count from 1 and places from 0: frame 4 is places.at(3).
    QRect expectedBox(int frame) const { return QRect(m_movie.places.at(frame - 1), m_movie.box); }

    QTemporaryDir m_dir;
    QWidget m_window;
    kxtest::TestMovie m_movie = kxtest::movingBox();
};

TEST_F(RufflePlayerTest, GoesToFramesAndStepsThroughThem)
{
    for (const int version : { 8, 6 }) {
        m_movie.version = version;
        auto player = makePlayer();
        const QString path
            = write(QStringLiteral("box%1.swf").arg(version), kxtest::writeSwf(m_movie));
        const forms::MovieLoad loaded = player->load(path);
        ASSERT_TRUE(loaded) << loaded.text.toStdString();
        EXPECT_EQ(player->movie(), path);
        EXPECT_EQ(player->totalFrames(), 10);

        // The steps run in this order on one player, each starting where the last one ended:
        // "forward" gives 5 only because the step before went to 4. Requests outside the movie end
        // at its nearest frame, 0 at 1 and 99 at 10.
        const struct {
            const char *step;
            std::function<void()> run;
            int frame;
        } steps[] = {
            { "go to 4", [&] { player->goToFrame(4); }, 4 },
            { "forward", [&] { player->forward(); }, 5 },
            { "back", [&] { player->back(); }, 4 },
            { "back", [&] { player->back(); }, 3 },
            { "go to 10", [&] { player->goToFrame(10); }, 10 },
            { "forward at the end", [&] { player->forward(); }, 10 },
            { "go to 0", [&] { player->goToFrame(0); }, 1 },
            { "back at the start", [&] { player->back(); }, 1 },
            { "go to 99", [&] { player->goToFrame(99); }, 10 },
            { "go to 7", [&] { player->goToFrame(7); }, 7 },
        };
        for (const auto &s : steps) {
            s.run();
            EXPECT_EQ(player->currentFrame(), s.frame) << "version " << version << ", " << s.step;
            const QImage shown = player->grab();
            EXPECT_EQ(shown.size(), m_movie.stage);
            EXPECT_EQ(boxIn(shown), expectedBox(s.frame))
                << "version " << version << ", " << s.step;
        }
    }
}

TEST_F(RufflePlayerTest, BackgroundIsThePlayersColourNotTheMovies)
{
    auto player = makePlayer();
    ASSERT_TRUE(player->load(write(QStringLiteral("box.swf"), kxtest::writeSwf(m_movie))));
    player->goToFrame(1);
    // Neither colour may be red, or boxIn() would take the background for the box.
    for (const quint32 colour : { 0x00ff00u, 0x0000ffu }) {
        player->setBackgroundColor(colour);
        EXPECT_EQ(player->backgroundColor(), colour);
        const QImage shown = player->grab();
        // This dot has to lie outside the box on frame 1; the mask drops alpha before the
        // comparison.
        EXPECT_EQ(shown.pixel(150, 5) & 0xffffff, colour);
        EXPECT_EQ(boxIn(shown), expectedBox(1));
    }
}

// grab() composes the frame Ruffle drew instead of waiting for the browser to show it: its dots
// must be the ones the view shows once it has caught up, the edges blended with the background
// included.
TEST_F(RufflePlayerTest, GrabGivesTheDotsTheViewShows)
{
    auto player = makePlayer();
    // Scaled to a size that is no whole multiple of the stage, the box's edges fall between
    // dots.
    const QSize shownSize(219, 110);
    player->widget()->resize(shownSize);
    ASSERT_TRUE(player->load(write(QStringLiteral("box.swf"), kxtest::writeSwf(m_movie))));
    // The loop below compares the live view with a picture taken earlier, so the movie has to
    // stand still meanwhile.
    player->stop();
    for (const quint32 colour : { 0x0000ffu, 0xffffffu, 0x336699u }) {
        player->setBackgroundColor(colour);
        for (const int frame : { 2, 7, 3 }) {
            player->goToFrame(frame);
            const QImage grabbed = player->grab();
            ASSERT_EQ(grabbed.size(), shownSize);
            int blended = 0;
            for (int y = 0; y < grabbed.height(); ++y)
                for (int x = 0; x < grabbed.width(); ++x) {
                    const QRgb dot = grabbed.pixel(x, y) & 0xffffff;
                    // Counts dots that are neither pure background nor pure red, such as 800080 on
                    // 0000ff. With none of them the comparison would say nothing about blended
                    // edges.
                    blended += dot != colour && dot != 0xff0000;
                }
            EXPECT_GT(blended, 0) << "no blended edge at frame " << frame;
            QImage shown;
            const QDeadlineTimer deadline(5000);
            // Runs the event loop in slices of up to 10 ms so that the view can catch up, and
            // gives up after five seconds. The conversion matters because QImage's comparison also
            // requires equal formats.
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                shown = player->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            } while (shown != grabbed && !deadline.hasExpired());
            EXPECT_TRUE(shown == grabbed)
                << "background " << std::hex << colour << std::dec << ", frame " << frame << ": "
                << differences(shown, grabbed);
        }
    }
}

TEST_F(RufflePlayerTest, MoviesItCannotShowFailWithTheirReason)
{
    // A copy, so that m_movie stays playable for the good file written below.
    kxtest::TestMovie as3 = m_movie;
    as3.version = 9;
    as3.actionScript3 = true;
    const QString missing = m_dir.filePath(QStringLiteral("none.swf"));
    const QString text = write(QStringLiteral("text.swf"), "not a movie");
    const QString script3 = write(QStringLiteral("as3.swf"), kxtest::writeSwf(as3));
    const QString good = write(QStringLiteral("box.swf"), kxtest::writeSwf(m_movie));
    // Nothing ever writes into it: opening it to read must not wait for a writer.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.swf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = m_dir.filePath(QStringLiteral("huge.swf"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file reads as zeros, with no movie header, yet its case expects Unsupported and not
        // NotSwf.
        ASSERT_TRUE(file.resize(qint64(1) << 30)); // sparse
    }
    const struct {
        QString path;
        MovieError error;
        QString text;
    } cases[] = {
        { missing, MovieError::Missing, QStringLiteral("找不到FLASH文件: ") + missing },
        { m_dir.path(), MovieError::Missing, QStringLiteral("找不到FLASH文件: ") + m_dir.path() },
        { fifo, MovieError::Missing, QStringLiteral("找不到FLASH文件: ") + fifo },
        { text, MovieError::NotSwf, QStringLiteral("不是FLASH文件(*.SWF): ") + text },
        { huge, MovieError::Unsupported, QStringLiteral("無法播放此FLASH文件: ") + huge },
        { script3, MovieError::ActionScript3,
            QStringLiteral("不支持ActionScript 3的FLASH文件: ") + script3 },
    };
    auto player = makePlayer();
    for (const auto &c : cases) {
        // Each failure follows a successful load, so the zero counts below show that the failed
        // load dropped the earlier movie.
        ASSERT_TRUE(player->load(good));
        const forms::MovieLoad loaded = player->load(c.path);
        EXPECT_EQ(loaded.error, c.error) << c.path.toStdString();
        EXPECT_EQ(loaded.text, c.text);
        EXPECT_EQ(player->totalFrames(), 0);
        EXPECT_EQ(player->currentFrame(), 0);
        player->goToFrame(3); // does nothing, and does not hang
    }
    // The same player must still take a good movie after all the failures.
    ASSERT_TRUE(player->load(good));
    EXPECT_EQ(player->totalFrames(), 10);

    // This folder is never created. Constructing the player still works; the error comes from
    // load(), and its text names the folder, not the movie.
    const QString nowhere = m_dir.filePath(QStringLiteral("no-player"));
    auto without = makePlayer(nowhere);
    const forms::MovieLoad loaded = without->load(good);
    EXPECT_EQ(loaded.error, MovieError::PlayerMissing);
    EXPECT_EQ(loaded.text, QStringLiteral("找不到FLASH播放器文件: ") + nowhere);
    EXPECT_EQ(without->totalFrames(), 0);
}

} // namespace
#else
// Shares its suite name with the fixture above, which is possible because only one of the two
// branches is compiled.
TEST(RufflePlayerTest, NeedsWebEngine)
{
    GTEST_SKIP() << "Qt WebEngine was not found when the build was configured (qt6-webengine-dev)";
}
#endif
