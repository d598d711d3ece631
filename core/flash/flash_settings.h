#pragma once
// The Flash window's settings file "flash1.fla": the movie's file name and the eight boxes,
// one a line in the system code page, each line ending CR LF, then one empty line.
#include <QString>
#include <QStringList>

namespace flash
{

inline const QString settingsFileName = QStringLiteral("flash1.fla");
// The movie loaded when the file names none: the program folder's "love.swf".
inline const QString defaultMovie = QStringLiteral("love.swf");

// In the file's order: movie, DQM, JSM, SUDU, XSFS, XSXXX, XSYYY, CDXXX, GDYYY.
inline constexpr int kSettingsLines = 9;

// The lines of the file as far as they go (at most nine); none when there is no file or it
// cannot be read. A box whose line is missing keeps its text.
QStringList readSettings(const QString &path);

// The nine values, each unchanged, through a temporary file renamed over the old one. False
// (the old file as it was) when fewer than nine values are given or the write fails; `error`
// then says why.
bool writeSettings(const QString &path, const QStringList &values, QString *error = nullptr);

// The window's caption for the frame range: "FLASH SHOW FRAME=" and JSM - DQM + 1, each box
// read as its leading number, with the leading blank of a number that is not negative.
QString frameCaption(const QString &startFrame, const QString &endFrame);

// The movie control's frame (from 0) that the send of all pages starts from: DQM read as its
// leading number, rounded, less one. A number far beyond any movie is held to 1000000 either
// way, where every frame is as missing as the next, so that stepping on from it stays within
// an int.
int firstFrameIndex(const QString &startFrame);

} // namespace flash
