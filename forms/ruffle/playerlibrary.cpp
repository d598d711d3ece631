#include "forms/ruffle/playerlibrary.h"

#include "forms/events.h"
#include "forms/ruffle/movieplayerentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLibrary>

namespace forms
{

namespace
{

const char kLibraryName[] = "libkx_movieplayer.so";

// Stands in for the player when its library cannot be loaded.
class UnloadedPlayer : public MoviePlayer
{
public:
    UnloadedPlayer(QWidget *parent, QString library)
        : m_library(std::move(library))
        , m_label(parent)
    {
        m_label.setWordWrap(true);
        m_label.setAlignment(Qt::AlignCenter);
        m_label.setText(movieErrorText(kError, m_library));
    }
    QWidget *widget() override { return &m_label; }
    MovieLoad load(const QString &path) override
    {
        m_path = path;
        return { kError, movieErrorText(kError, m_library) };
    }
    QString movie() const override { return m_path; }
    int totalFrames() const override { return 0; }
    int currentFrame() override { return 0; }
    void goToFrame(int) override { }
    void play() override { }
    void stop() override { }
    void back() override { }
    void forward() override { }
    void setBackgroundColor(quint32 rgb) override { m_background = rgb & 0xffffff; }
    quint32 backgroundColor() const override { return m_background; }
    QImage grab() override { return m_label.grab().toImage(); }

private:
    static constexpr MovieError kError = MovieError::PlayerNotLoaded;
    QString m_library;
    QString m_path;
    QLabel m_label;
    quint32 m_background = 0x0000ff;
};

// The library stays loaded once it is: a browser cannot be taken out of a running program.
CreateMoviePlayer entryOf(const QString &library)
{
    static QHash<QString, CreateMoviePlayer> loaded;
    if (const auto found = loaded.constFind(library); found != loaded.cend())
        return *found;
    // QLibrary would go on to try other names for a file that is not there.
    if (!QFileInfo(library).isFile()) {
        qWarning("movie player: %s: no such file", qPrintable(library));
        return nullptr;
    }
    // Before the library, whose browser looks for the context as it is loaded.
    provideBrowserShareContext();
    QLibrary lib(library);
    // Every symbol now, so a library built against another Qt fails here, not in the middle
    // of a movie.
    lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib.load()) {
        qWarning("movie player: %s", qPrintable(lib.errorString()));
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateMoviePlayer>(lib.resolve(kCreateMoviePlayer));
    if (!create) {
        qWarning("movie player: %s: no %s (a library of another build?)", qPrintable(library),
            kCreateMoviePlayer);
        return nullptr;
    }
    loaded.insert(library, create);
    return create;
}

} // namespace

QString moviePlayerLibrary()
{
    const QDir app(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        app.filePath(QStringLiteral("../lib/") + QLatin1String(kLibraryName)),
        app.filePath(QLatin1String(kLibraryName)),
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates[0]);
}

std::unique_ptr<MoviePlayer> makeMoviePlayer(QWidget *parent, const QString &library)
{
    if (const CreateMoviePlayer create = entryOf(library))
        return std::unique_ptr<MoviePlayer>(create(parent, &forms::quitting));
    return std::make_unique<UnloadedPlayer>(parent, library);
}

} // namespace forms
