// Speed of the Flash window's movie player, as the send of all pages drives it: one step to the
// next frame and the grab of the shown picture, on the player library the program loads.
#include "forms/ruffle/playerlibrary.h"
#include "tests/movie/testswf.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

constexpr int kFrames = 50;

struct Stage {
    QWidget window;
    std::unique_ptr<forms::MoviePlayer> player;
    QTemporaryDir dir;
};

Stage *g_stage = nullptr;

// A movie of the default movie size whose box moves on every frame, shown as the Flash window
// shows it. Empty when the player cannot play it, with the reason.
QString setUp(Stage &stage)
{
    kxtest::TestMovie movie = kxtest::movingBox();
    movie.stage = QSize(320, 177);
    movie.places.clear();
    for (int i = 0; i < kFrames; ++i)
        movie.places.append(QPoint(5 * i, 3 * (i % 40)));
    const QString path = stage.dir.filePath(QStringLiteral("bench.swf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kxtest::writeSwf(movie)) < 0)
        return QStringLiteral("cannot write ") + path;
    file.close();
    stage.window.resize(movie.stage + QSize(0, 40));
    stage.window.show();
    stage.player = forms::makeMoviePlayer(&stage.window);
    stage.player->widget()->setGeometry(QRect(QPoint(0, 40), movie.stage));
    stage.player->widget()->show();
    const forms::MovieLoad loaded = stage.player->load(path);
    if (!loaded)
        return loaded.text;
    stage.player->stop();
    return {};
}

void BM_StepAndGrab(benchmark::State &state)
{
    forms::MoviePlayer &player = *g_stage->player;
    int frame = 1;
    player.goToFrame(frame);
    for (auto _ : state) {
        frame = frame % kFrames + 1;
        player.goToFrame(frame);
        benchmark::DoNotOptimize(player.grab());
    }
}
BENCHMARK(BM_StepAndGrab)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Step(benchmark::State &state)
{
    forms::MoviePlayer &player = *g_stage->player;
    int frame = 1;
    player.goToFrame(frame);
    for (auto _ : state) {
        frame = frame % kFrames + 1;
        player.goToFrame(frame);
    }
}
BENCHMARK(BM_Step)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Grab(benchmark::State &state)
{
    forms::MoviePlayer &player = *g_stage->player;
    for (auto _ : state)
        benchmark::DoNotOptimize(player.grab());
}
BENCHMARK(BM_Grab)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Stage stage;
    const QString failure = setUp(stage);
    if (!failure.isEmpty()) {
        std::printf("skipped: the movie player cannot play here: %s\n", qPrintable(failure));
        return 0;
    }
    g_stage = &stage;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
