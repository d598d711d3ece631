#pragma once
// A movie control for window tests: the "movie" is the list of pictures the test gives for a
// path; it shows the current one, and records what the window asked of it.

#include "forms/movieplayer.h"

#include <QLabel>
#include <QMap>
#include <QStringList>

namespace kxtest
{

class FakeMoviePlayer : public forms::MoviePlayer
{
public:
    explicit FakeMoviePlayer(QWidget *parent = nullptr);

    // The frames load(path) finds; a path without frames fails as a missing file, or with
    // the given error.
    void setMovie(const QString &path, const QList<QImage> &frames);
    void setFailure(const QString &path, forms::MovieError error);

    QWidget *widget() override { return &m_label; }
    forms::MovieLoad load(const QString &path) override;
    QString movie() const override { return m_path; }
    int totalFrames() const override { return int(m_frames.size()); }
    int currentFrame() override { return m_frames.isEmpty() ? 0 : m_current; }
    void goToFrame(int n) override;
    void play() override;
    void stop() override;
    void back() override;
    void forward() override;
    void setBackgroundColor(quint32 rgb) override;
    quint32 backgroundColor() const override { return m_background; }
    QImage grab() override;

    bool playing() const { return m_playing; }
    // Every call, in order: "load <path>", "goto <n>", "play", "stop", "back", "forward",
    // "background <hex>".
    QStringList calls;

private:
    void show();

    QLabel m_label;
    QMap<QString, QList<QImage>> m_movies;
    QMap<QString, forms::MovieError> m_failures;
    QList<QImage> m_frames;
    QString m_path;
    int m_current = 1;
    bool m_playing = false;
    quint32 m_background = 0x0000ff;
};

} // namespace kxtest
