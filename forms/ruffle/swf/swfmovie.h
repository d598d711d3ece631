#pragma once
// Reading and rewriting SWF movies for the movie control. The player gives a page no frame
// controls of its own, so each movie gets a short script in frame 1 that registers
// ExternalInterface callbacks for the page: kxGotoAndStop(n), kxCurrentFrame(),
// kxTotalFrames(), kxPlay(), kxStop().
//
// Movies come from anywhere. The movie is what its header's length covers (Flash Player keeps
// no byte beyond it either), so a compressed stream is inflated no further than that; what
// follows the End tag is dropped; a tag that runs past the movie's data makes it damaged.

#include "forms/movieplayer.h"

#include <QByteArray>
#include <QString>

namespace forms::swf
{

// The longest movie taken, as its header gives it (uncompressed, header included); no real
// movie comes near it.
constexpr quint32 kMaxMovieLength = 256u << 20;
// The largest file read: a compressed movie of the longest length, what deflate adds to data
// it cannot shrink, and room for what some tools leave behind the stream.
constexpr qint64 kMaxMovieFileSize = qint64(kMaxMovieLength) + (kMaxMovieLength >> 6);

// Why a movie is refused. The window shows only the MovieError; this tells the log more.
enum class SwfFault {
    None,
    NoFile, // missing, not a regular file, or unreadable
    FileSize, // larger than kMaxMovieFileSize
    Signature, // not FWS, CWS or ZWS
    Lzma, // ZWS
    Length, // the header's length is shorter than the header, or beyond kMaxMovieLength
    Stream, // the zlib stream gives nothing (or zlib fails)
    Header, // no room for the stage, frame rate and frame count
    TagCut, // a tag runs past the end of the movie's data
    Empty, // a stage of no size
    ActionScript3,
};

const char *swfFaultText(SwfFault fault);

struct SwfInfo {
    char compression = 0; // 'F' none, 'C' zlib, 'Z' LZMA
    int version = 0;
    int width = 0; // stage in pixels
    int height = 0;
    double frameRate = 0;
    int frameCount = 0;
    bool actionScript3 = false;
    int background = -1; // 0xRRGGBB of SetBackgroundColor, -1 when the movie sets none
};

struct SwfRead {
    MovieError error = MovieError::None;
    SwfFault fault = SwfFault::None;
    SwfInfo info;
    // The movie after its 8-byte header, uncompressed, up to where its tags end: after the End
    // tag, or after the last whole tag of a movie without one.
    QByteArray body;
};

// The callbacks only exist for movies of this version or later.
constexpr int kControlVersion = 8;

SwfRead readSwf(const QByteArray &file);

// The DoAction tag (header included) that registers the callbacks.
QByteArray controlActionTag();

struct SwfPrepared {
    MovieError error = MovieError::None;
    SwfFault fault = SwfFault::None;
    SwfInfo info; // of the movie as given
    QByteArray bytes;
};

// The movie with controlActionTag() before its first ShowFrame (before its End tag when it has
// none, at its end when it has neither), an End tag when it lacks one, the version raised to
// kControlVersion when lower, the length field corrected, compressed as it came.
SwfPrepared prepareMovie(const QByteArray &file);

struct MovieFile {
    MovieError error = MovieError::None; // Missing or Unsupported
    SwfFault fault = SwfFault::None;
    QByteArray bytes;
};

// The whole of a regular file of at most kMaxMovieFileSize bytes. Opened without blocking, so
// a FIFO or a device given as the movie is refused instead of holding the window.
MovieFile readMovieFile(const QString &path);

} // namespace forms::swf
