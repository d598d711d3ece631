#pragma once
// The real movie player lives in a library of its own, loaded when the Flash window first needs
// a player: linked into the program, the browser it runs in was mapped into every start, though
// most starts never show a movie.

#include "forms/movieplayer.h"

#include <QString>
#include <memory>

namespace forms
{

// libkx_movieplayer.so in lib/ beside the program's folder (the build's bin/), else in the
// program's folder. The program's folder is where its file really is, so a link to the program
// in a sign folder finds it too.
QString moviePlayerLibrary();

// A player made by the library, loaded on the first call. When the library, or a library it
// needs, cannot be loaded, a player that says so in its place and fails every movie with that
// text, so the window and the rest of the program go on working.
std::unique_ptr<MoviePlayer> makeMoviePlayer(
    QWidget *parent, const QString &library = moviePlayerLibrary());

} // namespace forms
