#include "core/timing/unsaved_text.h"

#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/timing/timing_texts.h"

#include <QDir>

namespace timing
{
namespace
{

const QString kRtf = QStringLiteral(".RTF");

std::optional<QString> textFilePath(const QString &folder, const QString &stem)
{
    const QString name = stem + kRtf;
    if (!files::isPlainName(name))
        return std::nullopt;
    return files::findFileNoCase(folder, name).value_or(QDir(folder).filePath(name));
}

} // namespace

std::optional<QString> recoveryFilePath(const QString &folder, const QString &stem)
{
    const QString base
        = !stem.isEmpty() && files::isPlainName(stem + kRtf) ? stem : QStringLiteral("TEXT");
    for (int n = 1; n <= kMaxRecoveryFiles; ++n) {
        const QString name
            = base + QStringLiteral("_UNSAVED") + (n > 1 ? QString::number(n) : QString()) + kRtf;
        if (!files::findFileNoCase(folder, name))
            return QDir(folder).filePath(name);
    }
    return std::nullopt;
}

KeptText keepUnsavedText(
    const QString &folder, const QString &stem, bool textFileLoaded, const QByteArray &rtf)
{
    KeptText kept;
    const std::optional<QString> textFile = textFilePath(folder, stem);
    kept.textFile = textFile.value_or(QDir(folder).filePath(stem + kRtf));
    if (textFile && textFileLoaded && files::writeFileAtomically(*textFile, rtf)) {
        kept.where = KeptText::Where::TextFile;
        return kept;
    }
    const std::optional<QString> recovery = recoveryFilePath(folder, stem);
    if (!recovery)
        return kept;
    kept.recoveryFile = *recovery;
    if (files::writeFileAtomically(*recovery, rtf))
        kept.where = KeptText::Where::RecoveryFile;
    return kept;
}

QString keptTextStatus(const KeptText &kept)
{
    switch (kept.where) {
    case KeptText::Where::TextFile:
        return QString();
    case KeptText::Where::RecoveryFile:
        return texts::unsavedTextRecovered(kept.textFile, kept.recoveryFile);
    case KeptText::Where::Nowhere:
        break;
    }
    return texts::unsavedTextNotKept(kept.textFile);
}

} // namespace timing
