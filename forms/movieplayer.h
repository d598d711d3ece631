#pragma once
// The movie control of the Flash window, behind an interface of our own: the real one plays
// SWF files with Ruffle inside a browser view (forms/ruffle/), the tests use a fake with frames
// they give it. The real one is a library that the main program loads when the Flash window
// first needs a player (forms/ruffle/playerlibrary.h), so this header pulls in no browser.
//
// Frame numbers are the movie's own, 1 to totalFrames(). The background colour is the number
// the player control takes, 0xRRGGBB, i.e. red and blue exchanged against the colour dialog's
// 0x00BBGGRR.

#include <QImage>
#include <QString>

class QWidget;

namespace forms
{

enum class MovieError {
    None,
    Missing, // no such file, or it cannot be read
    NotSwf, // the file is not a Flash movie
    ActionScript3, // its frames cannot be driven from outside
    Unsupported, // a kind of movie (LZMA-compressed, damaged) the player cannot drive
    PlayerMissing, // the player's own files are not installed
    PlayerFailed, // the player did not start or did not take the movie
    PlayerNotLoaded, // the player's library, or a library it needs, cannot be loaded
};

// What an operator reads in the window when a movie cannot be shown.
inline QString movieErrorText(MovieError error, const QString &name)
{
    switch (error) {
    case MovieError::None:
        return {};
    case MovieError::Missing:
        return QStringLiteral("找不到FLASH文件: ") + name;
    case MovieError::NotSwf:
        return QStringLiteral("不是FLASH文件(*.SWF): ") + name;
    case MovieError::ActionScript3:
        return QStringLiteral("不支持ActionScript 3的FLASH文件: ") + name;
    case MovieError::Unsupported:
        return QStringLiteral("無法播放此FLASH文件: ") + name;
    case MovieError::PlayerMissing:
        return QStringLiteral("找不到FLASH播放器文件: ") + name;
    case MovieError::PlayerFailed:
        return QStringLiteral("FLASH播放器未能啟動: ") + name;
    case MovieError::PlayerNotLoaded:
        return QStringLiteral("無法載入FLASH播放器: ") + name;
    }
    return {};
}

struct MovieLoad {
    MovieError error = MovieError::None;
    QString text; // movieErrorText() of the failure, empty on success
    explicit operator bool() const { return error == MovieError::None; }
};

class MoviePlayer
{
public:
    virtual ~MoviePlayer() = default;

    // The control the window places (left, top, size, visible).
    virtual QWidget *widget() = 0;

    // Loads and starts playing a movie, as the player control does when its movie is set.
    // On failure nothing is shown, totalFrames() is 0 and the other calls do nothing.
    virtual MovieLoad load(const QString &path) = 0;
    virtual QString movie() const = 0; // the path last given to load()

    virtual int totalFrames() const = 0;
    virtual int currentFrame() = 0;
    // Stops at frame n (clamped to the movie) and returns once that frame is drawn: grab()
    // then gives its picture.
    virtual void goToFrame(int n) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void back() = 0; // one frame back and stop; stays at frame 1
    virtual void forward() = 0; // one frame on and stop; stays at the last frame

    virtual void setBackgroundColor(quint32 rgb) = 0;
    virtual quint32 backgroundColor() const = 0;

    // The picture the control shows, at the control's size, one dot a pixel.
    virtual QImage grab() = 0;
};

} // namespace forms
