#pragma once
// The movie control on Linux: Ruffle, the Flash Player emulator, in a browser view. The page,
// Ruffle's files and the movie are served by the program itself on a scheme of its own.

#include "forms/movieplayer.h"
#include "forms/ruffle/movieplayerentry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace forms
{

class MovieSchemeHandler;
class MoviePage;

class RufflePlayer : public QObject, public MoviePlayer
{
    Q_OBJECT
public:
    // quitting: the program's quitting state, which ends every wait of the player.
    RufflePlayer(QWidget *parent, QString playerFolder, bool (*quitting)());
    ~RufflePlayer() override;

    QWidget *widget() override;
    MovieLoad load(const QString &path) override;
    QString movie() const override { return m_path; }
    int totalFrames() const override { return m_total; }
    int currentFrame() override;
    void goToFrame(int n) override;
    void play() override;
    void stop() override;
    void back() override;
    void forward() override;
    void setBackgroundColor(quint32 rgb) override;
    quint32 backgroundColor() const override { return m_background; }
    QImage grab() override;

private:
    MovieLoad fail(MovieError error, const QString &name);
    QVariant evaluate(const QString &script);
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    // Runs a page call and returns once the view shows what the page drew before it.
    QVariant runAndShow(const QString &script);
    QImage viewPicture();
    void onConsole(const QString &message);

    QString m_folder;
    bool (*m_quitting)();
    QString m_path;
    int m_total = 0;
    quint32 m_background = 0x0000ff;
    QWebEngineProfile *m_profile = nullptr;
    MovieSchemeHandler *m_handler = nullptr;
    MoviePage *m_page = nullptr;
    QPointer<QWebEngineView> m_view;
    enum class State { Empty, Loading, Ready, Failed } m_state = State::Empty;
    QString m_failure;
    int m_shownMarks = 0; // page reports that a new picture has gone to the view
};

} // namespace forms
