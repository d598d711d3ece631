#pragma once
// Reading and rewriting SWF movies for the movie control. The player gives a page no frame
// controls of its own, so each movie gets a short script in frame 1 that registers
// ExternalInterface callbacks for the page: kxGotoAndStop(n), kxCurrentFrame(),
// kxTotalFrames(), kxPlay(), kxStop().

#include "forms/movieplayer.h"

#include <QByteArray>

namespace forms::swf
{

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
    SwfInfo info;
    QByteArray body; // everything after the 8-byte header, uncompressed
};

// The callbacks only exist for movies of this version or later.
constexpr int kControlVersion = 8;

SwfRead readSwf(const QByteArray &file);

// The DoAction tag (header included) that registers the callbacks.
QByteArray controlActionTag();

struct SwfPrepared {
    MovieError error = MovieError::None;
    SwfInfo info; // of the movie as given
    QByteArray bytes;
};

// The movie with controlActionTag() before its first ShowFrame, the version raised to
// kControlVersion when lower, the length field corrected, compressed as it came.
SwfPrepared prepareMovie(const QByteArray &file);

} // namespace forms::swf
