#pragma once
// The automatic sender's own texts: caption, status box and the sender status file. The port
// error and the reply texts are shared with the other senders and live in core/texts.h;
// the names and lines of the exchange files are the watcher's too and live in
// core/exchange/exchange_files.h.
#include "core/exchange/exchange_files.h"

#include <QString>

namespace autosend::texts
{

inline const QString designCaption = QStringLiteral("LED MESSAGE PROGRAMMER (98/95/ME/2000/NT/XP)");
inline const QString captionPrefix = QStringLiteral("[RELMOS]  AUTO SEND FILE NAME:");
inline const QString baudStatus = QStringLiteral("BAUD RATE=");
inline const QString sendingPage = QStringLiteral("SEND:");

// The exchange play file, always this name in the working folder.
inline const QString playFile = QString::fromLatin1(exchange::kPlayFile);

// The sender status file the network watcher waits on. A run that sent writes `retSent`; a run
// that could not send writes `retFailed`, so the watcher does not wait for ever.
inline const QString retFile = QString::fromLatin1(exchange::kStatusFile);
inline const QString retSent = QString::fromLatin1(exchange::kStatusOk);
inline const QString retFailed
    = QString::fromLatin1(exchange::kStatusErrorPrefix) + QStringLiteral("...");
inline QString statusFileUnwritable(const QString &file)
{
    return QStringLiteral("CAN NOT WRITE %1! ").arg(file);
}

// A play file that sends nothing: it cannot be read, it is cut short, or a value is out of range.
// A text that cannot be read sends nothing either.
inline QString cannotRead(const QString &file)
{
    return QStringLiteral("CAN NOT READ %1! ").arg(file);
}
inline QString playFileShort(const QString &config, int lines, int needed)
{
    return QStringLiteral("%1 ERROR: %2 LINES (%3 NEEDED)").arg(config).arg(lines).arg(needed);
}
inline QString playFileBadLine(
    const QString &config, int line, const QString &text, const QString &allowed)
{
    return QStringLiteral("%1 LINE %2 ERROR: \"%3\" (%4)").arg(config).arg(line).arg(text, allowed);
}

} // namespace autosend::texts
