#pragma once
// What the program and the movie player library share: the one function the library exports,
// what the browser inside it expects of the program before it is loaded, and where Ruffle's
// files are.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QString>

class QWidget;

QT_BEGIN_NAMESPACE
// Qt's own, exported for Qt WebEngine, which declares it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace forms
{

class MoviePlayer;

// The name carries the version of the MoviePlayer interface, so a library left from an older
// build is refused rather than called through a table of functions that no longer matches.
// quitting: the program's quitting state (forms::quitting()), which the player's waits test;
// the library has no copy of the program's own state.
using CreateMoviePlayer = MoviePlayer *(*)(QWidget *parent, bool (*quitting)());
inline constexpr char kCreateMoviePlayer[] = "kx_movieplayer_create_v1";

// The browser reads the format of Qt's shared OpenGL context as it starts and crashes when
// there is none. Qt makes that context only for AA_ShareOpenGLContexts set before the
// application object, which costs every start an OpenGL driver (about 50 ms and 60 MB on
// Mesa). The browser here draws without OpenGL (the player uses Canvas 2D and the view Qt
// Quick's software renderer), so a context that is never created stands in for it.
inline void provideBrowserShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    qt_gl_set_global_share_context(new QOpenGLContext);
    qAddPostRoutine([] {
        QOpenGLContext *context = QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
        delete context;
    });
}

// The folder of Ruffle's files: $KX_RUFFLE_DIR, else ruffle/node_modules/@ruffle-rs/ruffle
// beside the program's folder or in it (the build puts the programs in bin/ beside ruffle/).
inline QString ruffleFolder()
{
    const QString env = qEnvironmentVariable("KX_RUFFLE_DIR");
    if (!env.isEmpty())
        return env;
    const QString rel = QStringLiteral("ruffle/node_modules/@ruffle-rs/ruffle");
    const QDir app(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
        { app.filePath(QStringLiteral("../") + rel), app.filePath(rel) }) {
        if (QFileInfo::exists(candidate + QStringLiteral("/ruffle.js")))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(app.filePath(QStringLiteral("../") + rel));
}

} // namespace forms
