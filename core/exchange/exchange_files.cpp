#include "core/exchange/exchange_files.h"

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

std::optional<StampFile> readStampFile(const QString &path, files::Links links)
{
    const auto lines = textfile::readAnsiLines(path, files::bound::kPlayFile, links);
    if (!lines)
        return std::nullopt;
    StampFile file;
    file.stamp = lines->value(0);
    file.line2 = lines->value(1);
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
    if (line.startsWith(QLatin1String(kStatusErrorPrefix)))
        return SenderStatus::Failed;
    return SenderStatus::NotYet;
}

QStringList pictureNames(const QString &folder)
{
    QStringList names;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            names << entry.fileName();
    }
    return names;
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
    const QString canonical = info.canonicalFilePath();
    if (canonical == QFileInfo(baseFolder).canonicalFilePath()) {
        result.problem = ShareFolder::Problem::OwnFolder;
        return result;
    }
    result.folder = canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
    return result;
}

} // namespace exchange
