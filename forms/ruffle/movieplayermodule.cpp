// The entry of the movie player library.
#include "forms/ruffle/movieplayerentry.h"
#include "forms/ruffle/ruffleplayer.h"

#include <type_traits>

// Unmangled, so the program can look it up by name. The caller owns the player.
extern "C" Q_DECL_EXPORT forms::MoviePlayer *kx_movieplayer_create_v1(
    QWidget *parent, bool (*quitting)())
{
    return new forms::RufflePlayer(parent, forms::ruffleFolder(), quitting);
}

// Stops the build when the signature and the program's pointer type differ.
static_assert(std::is_same_v<decltype(&kx_movieplayer_create_v1), forms::CreateMoviePlayer>);
