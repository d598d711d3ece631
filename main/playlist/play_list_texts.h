#pragma once
// The play-list window's own texts, byte for byte as the operators know them.
#include <QString>

namespace texts
{

inline const QString playListCaption = QStringLiteral("LUMTARA 播放列表");
inline const QString playListTreeTip
    = QStringLiteral("Double-click to open the project list, double-click "
                     "the form to update the list; right-point option;");

inline QString applyTextAsk(const QString &name, const QString &config)
{
    return QStringLiteral("Put the ") + name + QStringLiteral(" file Application to the ") + config
        + QStringLiteral(", Sure?");
}
inline QString openPlayAsk(const QString &name)
{
    return QStringLiteral("Will open the ") + name + QStringLiteral(" playfile")
        + QStringLiteral(",Sure?");
}
inline const QString noPlayFileSelected = QStringLiteral("no select RGY file!");
inline const QString renamePlayPrompt = QStringLiteral("note:no select CONFIG.RGY");
inline QString newTextAsk(const QString &config)
{
    return QStringLiteral("New RTF file will Application to the ") + config
        + QStringLiteral(", Continue?");
}
inline const QString newTextAskTitle = QStringLiteral("note current RGY file!");
inline const QString newTextPrompt = QStringLiteral("note:no select [SEND.RTF]");
inline const QString newTextDefault = QStringLiteral("LED01.RTF");
inline const QString mustBeCurrentDocument = QStringLiteral("Must under the current RGY document!");
inline QString saveTextAsAsk(const QString &config)
{
    return QStringLiteral("saved RTF file will be applied to the ") + config
        + QStringLiteral(",to continue?");
}
inline const QString saveTextAsTitle = QStringLiteral("note the current RGY document!");
inline const QString noTextFileSelected = QStringLiteral("no select RTF file!");
inline const QString mustBeCurrentFile = QStringLiteral("must under the current RGY file!");
inline const QString renameTextPrompt = QStringLiteral("note:no select SEND.RTF");
inline const QString sendNoKill = QStringLiteral("SEND.RTF no kill!");
inline const QString configNoKill = QStringLiteral("CONFIG.RGY no kill!");
inline QString killAsk(const QString &name)
{
    return QStringLiteral("Kill the ") + name + QStringLiteral("! Sure?");
}
inline const QString deleteAllPlayAsk = QStringLiteral("delete all *.RGY files! Sure?");
inline const QString deleteAllTextAsk = QStringLiteral("delate all *.RTF files! Sure?");
// A copy or a backup that could not be made; nothing was deleted.
inline const QString copyFailed = QStringLiteral("Copy failed, no file deleted: ");
inline const QString playListHelpTitle = QStringLiteral("PLEASE READ...");
QString playListHelpText();

} // namespace texts
