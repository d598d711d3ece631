#pragma once
// Picture files of the sign folder: BMPs in, 24-bit BMPs out.
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as a 24-bit uncompressed BMP: 54-byte header, rows bottom-up, each padded to a
// multiple of 4 bytes, 96 dpi.
QByteArray bmp24Bytes(const QImage &image);

// Writes bmp24Bytes(image) to the path through a temporary file, so a failed write leaves the old
// file as it was. On failure returns false and, when error is given, says why.
bool writeBmp24(const QString &path, const QImage &image, QString *error = nullptr);

// Reads a BMP file of any depth the format has, in Format_RGB32. A missing file or one that is
// no BMP gives a null image and, when error is given, the reason.
QImage readBmp(const QString &path, QString *error = nullptr);
