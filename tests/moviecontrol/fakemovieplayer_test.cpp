/*
 * Drives FakeMoviePlayer through failed loads, a three-frame movie and a change of background,
 * checking the frame number, the picture and the call log. Each picture has its red dot in a
 * different column, so the grabbed pixels show which frame is on the widget. The steps run in
 * order on one player, each starting from the frame the last one left.
 */
#include "tests/movie/fakemovieplayer.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

using forms::MovieError;

namespace
{

QImage frameWithDot(int x)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(x, 1, qRgb(255, 0, 0));
    return image;
}

} // namespace

// The window tests lean on the fake behaving as the real control does at its edges.
TEST(FakeMoviePlayer, KeepsToTheMovieAsTheRealControlDoes)
{
    kxtest::FakeMoviePlayer player;
    player.widget()->resize(8, 4);
    player.setMovie("a.swf", { frameWithDot(1), frameWithDot(3), frameWithDot(5) });
    player.setFailure("b.swf", MovieError::ActionScript3);

    const forms::MovieLoad missing = player.load("none.swf");
    EXPECT_EQ(missing.error, MovieError::Missing);
    EXPECT_EQ(missing.text, QStringLiteral("找不到FLASH文件: none.swf"));
    EXPECT_EQ(player.totalFrames(), 0);
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_EQ(player.load("b.swf").error, MovieError::ActionScript3);

    ASSERT_TRUE(player.load("a.swf"));
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.totalFrames(), 3);
    // Moves past either end stay at the nearest frame: forward from 3 gives 3, goToFrame(0) gives
    // 1 and goToFrame(9) gives 3.
    const struct {
        std::function<void()> step;
        int frame;
    } steps[] = {
        { [&] { player.forward(); }, 2 },
        { [&] { player.forward(); }, 3 },
        { [&] { player.forward(); }, 3 },
        { [&] { player.goToFrame(0); }, 1 },
        { [&] { player.back(); }, 1 },
        { [&] { player.goToFrame(9); }, 3 },
    };
    for (const auto &s : steps) {
        s.step();
        EXPECT_EQ(player.currentFrame(), s.frame);
        // Frame n has its dot in column 2n - 1: 1, 3, 5.
        EXPECT_EQ(player.grab().pixel(2 * s.frame - 1, 1), qRgb(255, 0, 0));
    }
    EXPECT_FALSE(player.playing());

    player.setBackgroundColor(0x00ff00);
    EXPECT_EQ(player.grab().size(), QSize(8, 4));
    // The pictures are 8 wide, so column 9 of a 10-wide widget lies outside them and shows the
    // background.
    player.widget()->resize(10, 4);
    EXPECT_EQ(player.grab().pixel(9, 0), qRgb(0, 255, 0));
    EXPECT_EQ(player.calls.first(), QStringLiteral("load none.swf"));
    EXPECT_EQ(player.calls.last(), QStringLiteral("background 00ff00"));
}
