/*
 * Both programs of the hand-over build and read their shared files through these functions. Stamps
 * are made and parsed with one format, so a stamp written by one side compares equal as text on
 * the other. Read and copy problems are folded into one set of refusals, and the waiting loops ask
 * which of those are lasting to choose between another try and giving up. Nothing is kept between
 * calls; failures come back as values, and showing them is left to the caller.
 */
#include "core/exchange/exchange_files.h"

#include "core/lang/codepage.h"
#include "core/lang/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace exchange
{
namespace
{

const QString kStampFormat = QStringLiteral("MM-dd-yyyyHH:mm:ss");

} // namespace

QStringList dataFileNames()
{
    return { QLatin1String(kPlayFile), QLatin1String(kTextFile), QLatin1String(kSettingsFile) };
}

QString handOverStamp(const QDateTime &when)
{
    return when.toString(kStampFormat);
}

std::optional<QDateTime> parseHandOverStamp(const QString &stamp)
{
    // The pattern fixes the digits and separators; the validity test further down then rejects
    // impossible values such as month 13.
    static const QRegularExpression form(
        QStringLiteral("^\\d\\d-\\d\\d-\\d\\d\\d\\d\\d\\d:\\d\\d:\\d\\d$"));
    if (!form.match(stamp).hasMatch())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(stamp, kStampFormat);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

QString nextHandOverStamp(const QDateTime &now, const QString &previous)
{
    // Compared as stamps, so that the milliseconds of `now` do not count.
    const QDateTime second = QDateTime::fromString(handOverStamp(now), kStampFormat);
    const auto before = parseHandOverStamp(previous);
    // With 10:00:05 as the previous stamp, a start at 10:00:05.700 gives 10:00:06. A clock that
    // was set back also gives the previous stamp plus one second, so stamps keep rising.
    if (before && second.isValid() && second <= *before)
        return handOverStamp(before->addSecs(1));
    return handOverStamp(now);
}

QStringList requestLines(const QString &stamp)
{
    return { stamp };
}

QStringList replyLines(const QString &stamp)
{
    return { stamp, QLatin1String(kReplyOk), QString() };
}

std::optional<StampFile> readStampFile(
    const QString &path, files::Links links, files::ReadProblem *problem)
{
    const files::ReadOutcome read = files::readBounded(path, files::bound::kPlayFile, links);
    // Set on success too, so a caller's variable never keeps the cause of an earlier read.
    if (problem)
        *problem = read.problem;
    if (!read.ok())
        return std::nullopt;
    const QStringList lines = textfile::splitLines(cp::decode(read.bytes));
    StampFile file;
    // value() gives an empty string past the end, so an empty file needs no test here; its stamp
    // then fails parseHandOverStamp.
    file.stamp = lines.value(0);
    file.line2 = lines.value(1);
    return file;
}

SenderStatus readSenderStatus(const QString &path)
{
    const auto lines = textfile::readAnsiLines(path, files::bound::kPlayFile);
    if (!lines || lines->isEmpty())
        return SenderStatus::NotYet;
    const QString &line = lines->first();
    if (line == QLatin1String(kStatusOk))
        return SenderStatus::Sent;
    // Only the start is compared, so whatever follows the prefix still counts as a failure. The
    // "PLEASE SEND LED..." line matches neither test and means keep waiting.
    if (line.startsWith(QLatin1String(kStatusErrorPrefix)))
        return SenderStatus::Failed;
    return SenderStatus::NotYet;
}

QStringList pictureNames(const QString &folder, PictureEntries entries)
{
    // On Unix, Qt lists FIFOs, sockets, devices and broken links only with QDir::System, and dot
    // names only with QDir::Hidden.
    const QDir::Filters kinds = entries == PictureEntries::All
        ? QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot
        : QDir::Files | QDir::NoDotAndDotDot;
    QStringList names;
    for (const QString &name : QDir(folder).entryList(kinds, QDir::Name)) {
        if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

Refusal refusalOf(files::CopyProblem problem)
{
    // Source and destination causes merge here, so a caller that must tell the sides apart looks
    // at the CopyProblem itself, as copyFailureText does.
    switch (problem) {
    case files::CopyProblem::None:
        return Refusal::None;
    case files::CopyProblem::SourceLink:
    case files::CopyProblem::DestinationLink:
        return Refusal::Link;
    case files::CopyProblem::SourceNotRegular:
    case files::CopyProblem::DestinationNotRegular:
        return Refusal::NotRegular;
    case files::CopyProblem::SourceTooLarge:
        return Refusal::TooLarge;
    case files::CopyProblem::SourceChanged:
        return Refusal::StillBeingWritten;
    case files::CopyProblem::NoRoom:
        return Refusal::NoRoom;
    case files::CopyProblem::SourceMissing:
    case files::CopyProblem::SourceUnreadable:
    case files::CopyProblem::WriteFailed:
        break;
    }
    return Refusal::Other;
}

Refusal refusalOf(files::ReadProblem problem)
{
    switch (problem) {
    case files::ReadProblem::None:
        return Refusal::None;
    case files::ReadProblem::Link:
        return Refusal::Link;
    case files::ReadProblem::NotRegular:
        return Refusal::NotRegular;
    case files::ReadProblem::TooLarge:
        return Refusal::TooLarge;
    // Both become Other, which is not lasting, so a reply file that is briefly absent is polled
    // again.
    case files::ReadProblem::Missing:
    case files::ReadProblem::Unreadable:
        break;
    }
    return Refusal::Other;
}

bool lasting(Refusal refusal)
{
    return refusal == Refusal::Link || refusal == Refusal::NotRegular
        || refusal == Refusal::TooLarge || refusal == Refusal::NotPlainName;
}

ShareFolder resolveShareFolder(const QString &sharePath, const QString &baseFolder)
{
    ShareFolder result;
    // Taken as typed: only a text of nothing but blanks counts as empty.
    const QString &text = sharePath;
    if (text.trimmed().isEmpty()) {
        result.problem = ShareFolder::Problem::Empty;
        return result;
    }
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    if (text.startsWith(QLatin1String("\\\\")) || text.startsWith(QLatin1String("//"))
        || drive.match(text).hasMatch()) {
        result.problem = ShareFolder::Problem::WindowsShare;
        return result;
    }
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = QDir(baseFolder).filePath(path);
    const QFileInfo info(path);
    if (!info.isDir()) {
        result.problem = ShareFolder::Problem::NotFound;
        return result;
    }
    // The canonical path resolves links and "..", so the own folder is recognised even when it is
    // reached through a link.
    const QString canonical = info.canonicalFilePath();
    if (canonical == QFileInfo(baseFolder).canonicalFilePath()) {
        result.problem = ShareFolder::Problem::OwnFolder;
        return result;
    }
    // Callers append file names directly to this folder, so it must end in "/"; the root "/"
    // already does.
    result.folder = canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
    return result;
}

} // namespace exchange
