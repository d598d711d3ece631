/*
 * Plays prepared images in place of movie files and paints the current one on a label. A test
 * registers frames or an error for a path before load(), which takes them over and starts playing;
 * the stepping methods then move a frame number that counts from 1. Nothing advances the frames by
 * itself, so playing is only a flag. Commands are logged in calls, even those that have no effect.
 */
#include "tests/movie/fakemovieplayer.h"

#include <QPainter>

namespace kxtest
{

FakeMoviePlayer::FakeMoviePlayer(QWidget *parent)
    : m_label(parent)
{
    m_label.setObjectName(QStringLiteral("Flash1"));
}

void FakeMoviePlayer::setMovie(const QString &path, const QList<QImage> &frames)
{
    // A path is in only one of the two maps, so the latest registration wins.
    m_failures.remove(path);
    m_movies[path] = frames;
}

void FakeMoviePlayer::setFailure(const QString &path, forms::MovieError error)
{
    m_movies.remove(path);
    m_failures[path] = error;
}

forms::MovieLoad FakeMoviePlayer::load(const QString &path)
{
    calls << QStringLiteral("load ") + path;
    m_path = path;
    m_current = 1;
    m_frames.clear();
    m_playing = false;
    // Stays Missing for an unknown path and for a movie registered without frames.
    forms::MovieError error = forms::MovieError::Missing;
    if (m_failures.contains(path))
        error = m_failures.value(path);
    else if (m_movies.contains(path) && !m_movies.value(path).isEmpty())
        error = forms::MovieError::None;
    if (error == forms::MovieError::None) {
        m_frames = m_movies.value(path);
        m_playing = true;
    }
    // Also runs after a failure, when no frames are left, so the old picture gives way to the
    // plain background.
    show();
    return { error, forms::movieErrorText(error, path) };
}

void FakeMoviePlayer::goToFrame(int n)
{
    calls << QStringLiteral("goto %1").arg(n);
    if (m_frames.isEmpty())
        return;
    // Clamped: of 3 frames, 9 gives 3 and 0 gives 1.
    m_current = qBound(1, n, int(m_frames.size()));
    m_playing = false;
    show();
}

void FakeMoviePlayer::play()
{
    calls << QStringLiteral("play");
    m_playing = !m_frames.isEmpty();
}

void FakeMoviePlayer::stop()
{
    calls << QStringLiteral("stop");
    m_playing = false;
}

void FakeMoviePlayer::back()
{
    calls << QStringLiteral("back");
    if (m_frames.isEmpty())
        return;
    m_current = qMax(1, m_current - 1);
    m_playing = false;
    show();
}

void FakeMoviePlayer::forward()
{
    calls << QStringLiteral("forward");
    if (m_frames.isEmpty())
        return;
    // Stops at the last frame instead of wrapping round.
    m_current = qMin(int(m_frames.size()), m_current + 1);
    m_playing = false;
    show();
}

void FakeMoviePlayer::setBackgroundColor(quint32 rgb)
{
    // Logged as six hex digits with leading zeros, so 0xff reads 0000ff.
    calls << QStringLiteral("background %1").arg(rgb, 6, 16, QLatin1Char('0'));
    m_background = rgb & 0xffffff;
    show();
}

// The frame over the background colour at the control's size, as the real control draws a
// transparent movie over its page.
QImage FakeMoviePlayer::grab()
{
    const QSize size = m_label.size();
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(QRgb(0xff000000 | m_background)));
    if (!m_frames.isEmpty()) {
        QPainter painter(&image);
        // Drawn unscaled from the top left corner; the list counts from 0, hence the minus 1.
        painter.drawImage(0, 0, m_frames.at(m_current - 1));
    }
    return image;
}

void FakeMoviePlayer::show()
{
    m_label.setPixmap(QPixmap::fromImage(grab()));
}

} // namespace kxtest
