// The pointer while the Flash window's movie player starts: the hourglass from the start of its
// library to the window shown, the pointer as it was once the window is up or the player failed.
#include "forms/pointer.h"
#include "forms/ruffle/playerlibrary.h"
#include "tests/form4/flash_fixture.h"

namespace
{

// The fake control, noting the pointer when the window hands it a movie.
class PointerWatchingPlayer : public kxtest::FakeMoviePlayer
{
public:
    PointerWatchingPlayer(QWidget *parent, QList<bool> &hourglassAtLoad)
        : FakeMoviePlayer(parent)
        , m_hourglassAtLoad(hourglassAtLoad)
    {
    }
    forms::MovieLoad load(const QString &path) override
    {
        m_hourglassAtLoad.append(forms::hourglassShown());
        return FakeMoviePlayer::load(path);
    }

private:
    QList<bool> &m_hourglassAtLoad;
};

struct PointerCase {
    const char *name;
    // The player the window gets: one that plays love.swf, one that fails it, or none.
    enum Player { Plays, FailsTheMovie, LibraryMissing } player;
    // A long step (a send) shows the hourglass when the window opens.
    bool hourglassBefore;
};

void PrintTo(const PointerCase &c, std::ostream *os)
{
    *os << c.name;
}

class FlashWindowPointer : public FlashWindowTest, public ::testing::WithParamInterface<PointerCase>
{
protected:
    void TearDown() override
    {
        forms::showNormalPointer();
        FlashWindowTest::TearDown();
    }

    QList<bool> hourglassAtFactory;
    QList<bool> hourglassAtLoad;
};

TEST_P(FlashWindowPointer, IsTheHourglassWhileThePlayerStarts)
{
    const PointerCase &c = GetParam();
    copyData();
    Form1Probe &w = start();
    if (c.player != PointerCase::FailsTheMovie)
        put(QStringLiteral("love.swf"), "FWS");
    w.setMoviePlayerFactory([&](QWidget *parent) -> std::unique_ptr<forms::MoviePlayer> {
        hourglassAtFactory.append(forms::hourglassShown());
        if (c.player == PointerCase::LibraryMissing)
            return forms::makeMoviePlayer(parent, path(QStringLiteral("libkx_movieplayer.so")));
        auto player = std::make_unique<PointerWatchingPlayer>(parent, hourglassAtLoad);
        if (c.player == PointerCase::Plays)
            player->setMovie(folder() + QStringLiteral("love.swf"), boxFrames(6, { 64, 32 }));
        return player;
    });
    if (c.hourglassBefore)
        forms::showHourglass();
    ASSERT_EQ(forms::hourglassShown(), c.hourglassBefore);

    w.FLASHPLAY.click();
    ASSERT_NE(w.loadedForm4(), nullptr);
    Form4Probe &f = *w.loadedForm4();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.movieError().isEmpty(), c.player == PointerCase::Plays);
    EXPECT_EQ(hourglassAtFactory, QList<bool> { true });
    if (c.player != PointerCase::LibraryMissing)
        EXPECT_EQ(hourglassAtLoad, QList<bool> { true });
    EXPECT_EQ(forms::hourglassShown(), c.hourglassBefore);

    // Another movie chosen: the hourglass while it loads.
    hourglassAtLoad.clear();
    dialogs.answerOpenFile(folder() + QStringLiteral("love.swf"));
    f.Command1_Click();
    if (c.player != PointerCase::LibraryMissing)
        EXPECT_EQ(hourglassAtLoad, QList<bool> { true });
    EXPECT_EQ(forms::hourglassShown(), c.hourglassBefore);
}

INSTANTIATE_TEST_SUITE_P(, FlashWindowPointer,
    ::testing::Values(PointerCase { "TheMoviePlays", PointerCase::Plays, false },
        PointerCase { "TheMovieFails", PointerCase::FailsTheMovie, false },
        PointerCase { "ThePlayersLibraryIsMissing", PointerCase::LibraryMissing, false },
        PointerCase { "DuringASend", PointerCase::Plays, true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
