#pragma once
// The main window in a sign folder, its Flash window on a movie control that shows frames the
// test paints: frame n is a green box at column 4n on black, so each frame tells itself apart.
#include "main/flash/form4.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/movie/fakemovieplayer.h"

#include <QPainter>

class FlashWindowTest : public WindowTest
{
protected:
    static constexpr QRgb kGreen = 0xff00ff00;

    static QList<QImage> boxFrames(int count, QSize size)
    {
        QList<QImage> frames;
        for (int n = 1; n <= count; ++n) {
            QImage frame(size, QImage::Format_RGB32);
            frame.fill(Qt::black);
            QPainter p(&frame);
            p.fillRect(4 * n, 2, 6, 8, QColor(kGreen));
            frames.append(frame);
        }
        return frames;
    }

    // The window started in the sign folder; every Flash window it loads gets a fake movie
    // control that plays `love.swf` of the folder with `frames` frames.
    // `sendRtf`, when given, replaces the text SEND.RTF the folder comes with.
    Form1Probe &startWithMovie(
        int frames = 6, QSize size = { 64, 32 }, const QByteArray &sendRtf = {})
    {
        copyData();
        if (!sendRtf.isEmpty())
            put(QStringLiteral("SEND.RTF"), sendRtf);
        Form1Probe &w = start();
        w.setMoviePlayerFactory([this, frames, size](QWidget *parent) {
            auto player = std::make_unique<kxtest::FakeMoviePlayer>(parent);
            player->setMovie(folder() + QStringLiteral("love.swf"), boxFrames(frames, size));
            player->setMovie(folder() + QStringLiteral("B.SWF"), boxFrames(3, size));
            player->setFailure(folder() + QStringLiteral("BAD.SWF"), forms::MovieError::NotSwf);
            movie = player.get();
            return player;
        });
        return w;
    }

    kxtest::FakeMoviePlayer *movie = nullptr;
};
