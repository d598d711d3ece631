/*
 * Plays SWF files by running Ruffle in a browser view and steering it with small scripts. load()
 * reads and prepares the movie, gives the page and the movie's bytes to a scheme handler that
 * serves them from memory, and points the view at that page. The page answers through console
 * lines beginning with kx:, which set m_state, m_total and m_shownMarks. The other calls send
 * JavaScript through evaluate(), which does nothing unless m_state is Ready. Waits run the event
 * loop, so a caller is held while events are still handled, and they give up when the program
 * quits.
 */
#include "forms/ruffle/ruffleplayer.h"

#include "forms/ruffle/movieplayerentry.h"
#include "forms/ruffle/swf/swfmovie.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <unistd.h>

namespace forms
{

namespace
{

const QByteArray kScheme = "kxmovie";
// Upper bounds only: waitFor() returns as soon as its condition holds.
constexpr int kLoadTimeoutMs = 30000;
constexpr int kCallTimeoutMs = 10000;
// A page whose frames stall (a hung player) must not hold the window; past this the view is
// taken as it is.
constexpr int kShowTimeoutMs = 2000;

// Padded to six digits, since a shorter number would be another colour or none in CSS: 0x0000ff
// gives "#0000ff".
QString cssColour(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

// Ruffle times itself with requestAnimationFrame and performance.now(); both are replaced by
// a clock the program steps, so a stopped movie stays on exactly the frame it was sent to
// (nested clips included) and playing advances it in real time. A step draws its frame into
// Ruffle's canvas before it returns. Qt 6.4 refuses fetch() on custom schemes, so Ruffle's
// fetches go through XMLHttpRequest.
const char *const kPageScript = R"JS(
(function () {
  const realNow = performance.now.bind(performance);
  const realFrame = window.requestAnimationFrame.bind(window);
  let now = 0, queue = [], nextId = 1, live = false, last = realNow(), composed = null;
  window.requestAnimationFrame = function (cb) { const id = nextId++; queue.push([id, cb]); return id; };
  window.cancelAnimationFrame = function (id) { queue = queue.filter(e => e[0] !== id); };
  performance.now = function () { return now; };
  function run() { const q = queue; queue = []; for (const e of q) e[1](now); }
  function step(ms) { now += ms; run(); }
  setInterval(function () { const r = realNow(); if (live) step(r - last); last = r; }, 10);
  window.kx = {
    step: step,
    setLive: function (on) { live = on; last = realNow(); },
    // What the view shows once the browser has composed the frame Ruffle drew last, one to
    // three display frames later: Ruffle's canvas over the background, composed here the way
    // the browser composes it, so the dots are the same. Width, height and the RGBA bytes;
    // null when the canvas cannot be read (one drawn with WebGL).
    picture: function (background) {
      const p = window.kxPlayer;
      const drawn = p && p.shadowRoot && p.shadowRoot.querySelector('canvas');
      if (!drawn || !drawn.getContext('2d')) return null;
      composed = composed || document.createElement('canvas');
      composed.width = drawn.width;
      composed.height = drawn.height;
      if (!drawn.width || !drawn.height) return [0, 0, new ArrayBuffer(0)];
      const g = composed.getContext('2d', { alpha: false });
      g.fillStyle = background;
      g.fillRect(0, 0, composed.width, composed.height);
      g.drawImage(drawn, 0, 0);
      return [composed.width, composed.height, g.getImageData(0, 0, composed.width, composed.height).data.buffer];
    },
    // Once the engine has begun the frames after the one that drew the canvas, that frame
    // has gone to the view.
    shown: function () { realFrame(() => realFrame(() => realFrame(() => console.log('kx:shown')))); },
  };
  window.fetch = function (input, init) {
    return new Promise(function (resolve, reject) {
      const url = new URL(input instanceof Request ? input.url : String(input), document.baseURI).href;
      const xhr = new XMLHttpRequest();
      xhr.open((init && init.method) || 'GET', url);
      xhr.responseType = 'arraybuffer';
      xhr.onload = function () {
        const type = xhr.getResponseHeader('Content-Type') || '';
        const r = new Response(xhr.response, { status: xhr.status || 200, headers: { 'Content-Type': type } });
        Object.defineProperty(r, 'url', { value: url });
        resolve(r);
      };
      xhr.onerror = function () { reject(new TypeError('Failed to fetch ' + url)); };
      xhr.send((init && init.body) || null);
    });
  };
})();
)JS";

// MOVIE_URL and FRAME_MS are filled in by pageHtml(). The page's clock stands still until
// setLive(true), so the wait for the kxTotalFrames function steps the movie one frame at a time by
// hand, every 5 ms, and reports an error after some 400 tries. Once the function is there the
// movie is sent to frame 1 and played, and the line "kx:ready" with the frame count ends the wait
// in load().
const char *const kStartScript = R"JS(
kx.frameMs = FRAME_MS;
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: 'ruffle/', polyfills: false, autoplay: 'on', unmuteOverlay: 'hidden',
  splashScreen: false, letterbox: 'off', wmode: 'transparent',
  backgroundColor: null, allowScriptAccess: true, preferredRenderer: 'canvas',
  quality: 'high', scale: 'showAll', warnOnUnsupportedContent: false, showSwfDownload: false,
  logLevel: 'error', backgroundExecutionMode: 'mainThread'
};
function kxWaitForControl(tries) {
  const p = window.kxPlayer;
  if (typeof p.kxTotalFrames === 'function') {
    p.kxGotoAndStop(1);
    p.kxPlay();
    kx.step(0);
    kx.setLive(true);
    console.log('kx:ready ' + p.kxTotalFrames());
    return;
  }
  if (tries > 400) { console.log('kx:error the movie registered no frame control'); return; }
  kx.step(kx.frameMs);
  setTimeout(() => kxWaitForControl(tries + 1), 5);
}
window.addEventListener('load', function () {
  const p = window.RufflePlayer.newest().createPlayer();
  p.style.width = '100%';
  p.style.height = '100%';
  p.style.display = 'block';
  document.body.appendChild(p);
  window.kxPlayer = p;
  p.load({ url: 'MOVIE_URL' }).then(() => kxWaitForControl(0), e => console.log('kx:error ' + e));
});
)JS";

QByteArray pageHtml(const QString &movieUrl, double frameRate, quint32 background)
{
    QString start = QString::fromLatin1(kStartScript);
    start.replace(QLatin1String("MOVIE_URL"), movieUrl);
    // A rate below 1 counts as 1, which also keeps the division from zero: 25 frames a second give
    // 40.000000 ms, a rate of 0 gives 1000.
    start.replace(
        QLatin1String("FRAME_MS"), QString::number(1000.0 / qMax(frameRate, 1.0), 'f', 6));
    // The page script stands before ruffle.js, so Ruffle finds the replaced clock and fetch() from
    // its first line. All three texts go in through one arg() call, which does not search the
    // inserted text again, so percent signs in the scripts stay as they are.
    const QString html
        = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                         "<style>html,body{margin:0;padding:0;overflow:hidden;"
                         "width:100%;height:100%;background:%1}</style>"
                         "<script>%2</script><script src=\"ruffle/ruffle.js\"></script>"
                         "</head><body><script>%3</script></body></html>")
              .arg(cssColour(background), QString::fromLatin1(kPageScript), start);
    return html.toUtf8();
}

// Judged by the ending alone. Browsers compile WebAssembly while it streams in only when it
// arrives as application/wasm.
QByteArray mimeOf(const QString &name)
{
    if (name.endsWith(QLatin1String(".js")))
        return "text/javascript";
    if (name.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    if (name.endsWith(QLatin1String(".html")))
        return "text/html";
    return "application/octet-stream";
}

// Before the browser's first object: the scheme of the player (the browser takes schemes only
// until it has started, not only before the application object), drawing without OpenGL,
// and, when running as root, no sandbox, without which it exits at once.
void prepareBrowser()
{
    // Returns at once when a shared context exists already, as when the program made one before
    // loading the library.
    provideBrowserShareContext();
    // Qt Quick takes this choice only before its first window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An unregistered scheme comes back with an empty name, so a second player does not register
    // it again.
    if (QWebEngineUrlScheme::schemeByName(kScheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(kScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed
            | QWebEngineUrlScheme::CorsEnabled | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

} // namespace

// Answers the page's requests: the page and the movie from memory, Ruffle's files from their
// folder, and not found for other paths.
class MovieSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    MovieSchemeHandler(QString folder, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_folder(std::move(folder))
    {
    }

    // load() fills these three before it sets the view's address. As the name is part of the path,
    // a late request for an earlier movie is not found instead of getting the new bytes.
    QByteArray page;
    QString movieName;
    QByteArray movie;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        // path() leaves out the query, so index.html?7 still matches the page.
        const QString path = job->requestUrl().path();
        QByteArray data;
        QByteArray mime;
        if (path == QLatin1String("/index.html")) {
            data = page;
            mime = "text/html";
        } else if (path == QStringLiteral("/movie/") + movieName) {
            data = movie;
            mime = "application/x-shockwave-flash";
        } else if (path.startsWith(QLatin1String("/ruffle/"))) {
            // Only plain names of the player's own folder.
            const QString name = path.mid(8);
            if (name.isEmpty() || name.contains(QLatin1Char('/'))
                || name.startsWith(QLatin1Char('.'))) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            QFile file(m_folder + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly)) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            data = file.readAll();
            mime = mimeOf(name);
        } else {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The job reads the buffer after this function has returned, so the buffer is the job's
        // child and lives as long as it does.
        auto *buffer = new QBuffer(job);
        buffer->setData(data);
        job->reply(mime, buffer);
    }

private:
    QString m_folder;
};

// The page's way back to the program: a console line "kx:ready 120" reaches the callback as "ready
// 120". Lines without the prefix are dropped.
class MoviePage : public QWebEnginePage
{
public:
    MoviePage(
        QWebEngineProfile *profile, QObject *parent, std::function<void(const QString &)> console)
        : QWebEnginePage(profile, parent)
        , m_console(std::move(console))
    {
    }

protected:
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (message.startsWith(QLatin1String("kx:")))
            m_console(message.mid(3));
    }

private:
    std::function<void(const QString &)> m_console;
};

RufflePlayer::RufflePlayer(QWidget *parent, QString playerFolder, bool (*quitting)())
    : m_folder(std::move(playerFolder))
    , m_quitting(quitting)
{
    // Must come before the profile, which is the first browser object made here.
    prepareBrowser();
    m_profile = new QWebEngineProfile(this);
    m_handler = new MovieSchemeHandler(m_folder, this);
    m_profile->installUrlSchemeHandler(kScheme, m_handler);
    m_view = new QWebEngineView(parent);
    m_view->setObjectName(QStringLiteral("Flash1"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // The page belongs to the view but uses the profile, which belongs to this object; the
    // destructor relies on that split.
    m_page = new MoviePage(m_profile, m_view, [this](const QString &m) { onConsole(m); });
    m_view->setPage(m_page);
}

// Deleting the view deletes the page, its child; the profile, a child of this object, goes only
// afterwards, in the base class's destructor.
RufflePlayer::~RufflePlayer()
{
    // The page must go before its profile.
    delete m_view;
}

QWidget *RufflePlayer::widget()
{
    return m_view;
}

// Puts the player in the state where evaluate() returns at once, and empties the view so no
// earlier movie stays visible. The name goes into the message: the movie's path, or the player's
// folder when its files are missing.
MovieLoad RufflePlayer::fail(MovieError error, const QString &name)
{
    m_total = 0;
    m_state = error == MovieError::None ? State::Ready : State::Failed;
    if (error != MovieError::None)
        m_view->setHtml(QString());
    return { error, movieErrorText(error, name) };
}

// Returns only when the page has reported, the time is up or the program quits. Events are handled
// meanwhile, so the window's own handlers can run before this returns.
MovieLoad RufflePlayer::load(const QString &path)
{
    m_path = path;
    if (!QFileInfo::exists(m_folder + QStringLiteral("/ruffle.js")))
        return fail(MovieError::PlayerMissing, m_folder);
    swf::MovieFile file = swf::readMovieFile(path);
    if (file.error != MovieError::None) {
        qWarning("movie player: %s: %s", qPrintable(path), swf::swfFaultText(file.fault));
        return fail(file.error, path);
    }
    const swf::SwfPrepared prepared = swf::prepareMovie(file.bytes);
    file.bytes.clear(); // a movie can be large; only the prepared one is kept
    if (prepared.error != MovieError::None) {
        qWarning("movie player: %s: %s", qPrintable(path), swf::swfFaultText(prepared.fault));
        return fail(prepared.error, path);
    }

    // A new name for every load, so nothing of the last movie is taken from a cache.
    static int generation = 0;
    m_handler->movieName = QStringLiteral("%1.swf").arg(++generation);
    m_handler->movie = prepared.bytes;
    // The background is written into the page, so a colour set before any movie was loaded applies
    // here.
    m_handler->page = pageHtml(
        QStringLiteral("movie/") + m_handler->movieName, prepared.info.frameRate, m_background);
    // Reset before the address is set: a Ready left from the last movie would end the wait below
    // at once, with the old frame count.
    m_state = State::Loading;
    m_failure.clear();
    m_total = 0;
    m_view->setUrl(QUrl(QStringLiteral("%1://player/index.html?%2")
                            .arg(QString::fromLatin1(kScheme))
                            .arg(generation)));
    const bool settled = waitFor([this] { return m_state != State::Loading; }, kLoadTimeoutMs);
    // A movie that reports ready with no frames counts as failed too, so success means at least
    // one frame.
    if (!settled || m_state != State::Ready || m_total <= 0) {
        if (!m_failure.isEmpty())
            qWarning("movie player: %s", qPrintable(m_failure));
        return fail(MovieError::PlayerFailed, path);
    }
    return {};
}

void RufflePlayer::onConsole(const QString &message)
{
    if (message.startsWith(QLatin1String("ready "))) {
        // "ready 120" gives 120; a text that is no number gives 0, which load() treats as a
        // failure.
        m_total = message.mid(6).toInt();
        m_state = State::Ready;
    } else if (message.startsWith(QLatin1String("error "))) {
        m_failure = message.mid(6);
        m_state = State::Failed;
    } else if (message == QLatin1String("shown")) {
        ++m_shownMarks;
    }
}

// Tests done() first, so a condition already met gives true without handling an event, even while
// quitting. False means the time ran out or the program is quitting. The events must be handled
// here because the page's answers arrive through them.
bool RufflePlayer::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (m_quitting() || deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Makes the browser's asynchronous call look synchronous. The result is an invalid QVariant when
// no movie is ready or no answer came in time.
QVariant RufflePlayer::evaluate(const QString &script)
{
    if (m_state != State::Ready)
        return {};
    // The answer may come after a timed-out wait has returned; it must not write into it.
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    m_page->runJavaScript(script, [answer](const QVariant &v) {
        answer->first = true;
        answer->second = v;
    });
    waitFor([&answer] { return answer->first; }, kCallTimeoutMs);
    return answer->second;
}

// Runs a script that must leave its result in a variable r, then waits until the browser has gone
// through the frames that bring the drawing to the view. The count is taken before the script
// runs, so a mark that arrives while evaluate() is still waiting is not missed.
QVariant RufflePlayer::runAndShow(const QString &script)
{
    const int marks = m_shownMarks;
    const QVariant result = evaluate(script + QStringLiteral(";kx.shown();r"));
    if (m_state != State::Ready)
        return result;
    waitFor([&] { return m_shownMarks > marks; }, kShowTimeoutMs);
    return result;
}

int RufflePlayer::currentFrame()
{
    const QVariant v = evaluate(QStringLiteral("kxPlayer.kxCurrentFrame()"));
    return v.isValid() ? v.toInt() : 0;
}

void RufflePlayer::goToFrame(int n)
{
    if (m_state != State::Ready)
        return;
    // With 120 frames, 0 becomes 1 and 500 becomes 120.
    n = qBound(1, n, m_total);
    // The clock is halted first so the page's timer cannot move the movie on after the jump. The
    // single step of one frame time then draws the frame into Ruffle's canvas before the script
    // ends, and evaluate() waits for that end, so a following grab() finds it.
    evaluate(
        QStringLiteral("kx.setLive(false);kxPlayer.kxGotoAndStop(%1);kx.step(kx.frameMs)").arg(n));
}

void RufflePlayer::play()
{
    // setLive() restarts the measure of real time, so the first step covers only the time since
    // this call, not the pause before it.
    evaluate(QStringLiteral("kxPlayer.kxPlay();kx.setLive(true)"));
}

void RufflePlayer::stop()
{
    evaluate(QStringLiteral("kxPlayer.kxStop();kx.setLive(false)"));
}

void RufflePlayer::back()
{
    // At frame 1 this asks for 0, which goToFrame() raises to 1.
    if (m_state == State::Ready)
        goToFrame(currentFrame() - 1);
}

void RufflePlayer::forward()
{
    // At the last of 120 frames this asks for 121, which is cut to 120.
    if (m_state == State::Ready)
        goToFrame(currentFrame() + 1);
}

void RufflePlayer::setBackgroundColor(quint32 rgb)
{
    // Kept even when no movie is ready, for the next load() and for grab(). Both elements are set
    // because the page's style gives each its own background.
    m_background = rgb & 0xffffff;
    evaluate(QStringLiteral("document.documentElement.style.background='%1';"
                            "document.body.style.background='%1'")
                 .arg(cssColour(m_background)));
}

// The view shows the frame the browser composed last, up to three display frames behind the
// player; the page composes the frame the player drew last at once, with the same dots.
QImage RufflePlayer::grab()
{
    if (m_state != State::Ready)
        return viewPicture();
    const QVariantList drawn
        = evaluate(QStringLiteral("kx.picture('%1')").arg(cssColour(m_background))).toList();
    // The script gives null for a canvas it cannot read, which makes an empty list here. Then the
    // view itself is taken, after waiting for the browser to catch up.
    if (drawn.size() != 3) {
        runAndShow(QStringLiteral("var r=0"));
        return viewPicture();
    }
    const int width = drawn.at(0).toInt();
    const int height = drawn.at(1).toInt();
    const QByteArray rgba = drawn.at(2).toByteArray();
    // Always the view's size; a canvas with no area leaves the plain background.
    QImage picture(m_view->size(), QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(m_background));
    // QImage uses these bytes in place and does not check their number, so a short buffer would be
    // read past its end: 320 by 240 needs 307200. The product is widened first so that it cannot
    // overflow an int.
    if (width > 0 && height > 0 && rgba.size() == qsizetype(width) * height * 4) {
        // Opaque: every byte as the page composed it.
        const QImage composed(reinterpret_cast<const uchar *>(rgba.constData()), width, height,
            width * 4, QImage::Format_RGBA8888);
        // Scales the canvas to the view when their sizes differ; equal sizes are copied dot for
        // dot.
        QPainter painter(&picture);
        painter.drawImage(picture.rect(), composed);
    }
    return picture;
}

QImage RufflePlayer::viewPicture()
{
    QImage image = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the grabbed picture carries the screen's ratio; with 1, painting it
    // counts its real pixels.
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace forms
