/*
 * Puts the editor's bytes into a new file beside the text. keepUnsavedText gets a free name from
 * recoveryFilePath, gives it to the atomic writer and returns a KeptText, which keptTextStatus
 * turns into the status line.
 */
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

QString recoveryBase(const QString &stem)
{
    // The stem is judged with its extension on, as the whole name has to be a plain one.
    return !stem.isEmpty() && files::isPlainName(stem + kRtf) ? stem : QStringLiteral("TEXT");
}

QString recoveryName(const QString &base, int n)
{
    return base + QStringLiteral("_UNSAVED") + (n > 1 ? QString::number(n) : QString()) + kRtf;
}

} // namespace

std::optional<QString> recoveryFilePath(const QString &folder, const QString &stem)
{
    const QString base = recoveryBase(stem);
    for (int n = 1; n <= kMaxRecoveryFiles; ++n) {
        const QString name = recoveryName(base, n);
        if (!files::findFileNoCase(folder, name))
            return QDir(folder).filePath(name);
    }
    return std::nullopt;
}

KeptText keepUnsavedText(const QString &folder, const QString &stem, const QByteArray &rtf)
{
    KeptText kept;
    const std::optional<QString> recovery = recoveryFilePath(folder, stem);
    if (!recovery) {
        const QString base = recoveryBase(stem);
        // With all names taken, the message gets the first as a full path and the last as a bare
        // name.
        kept.error = texts::noFreeRecoveryName(
            QDir(folder).filePath(recoveryName(base, 1)), recoveryName(base, kMaxRecoveryFiles));
        return kept;
    }
    // Set before the write, so a failed write still names its file.
    kept.recoveryFile = *recovery;
    kept.kept = files::writeFileAtomically(kept.recoveryFile, rtf, &kept.error);
    return kept;
}

QString keptTextStatus(const KeptText &kept)
{
    return kept.kept ? texts::unsavedTextRecovered(kept.recoveryFile)
                     : texts::unsavedTextNotKept(kept.error);
}

} // namespace timing
