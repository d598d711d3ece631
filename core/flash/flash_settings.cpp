/*
 * Reads and writes the settings as a list of lines, and works out a caption and a start index from
 * frame numbers held as text.
 */
#include "core/flash/flash_settings.h"

#include "core/files/atomicfile.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"

#include <algorithm>

namespace flash
{

QStringList readSettings(const QString &path)
{
    const std::optional<QStringList> lines = textfile::readAnsiLines(path);
    if (!lines)
        return {};
    return lines->mid(0, kSettingsLines);
}

bool writeSettings(const QString &path, const QStringList &values, QString *error)
{
    if (values.size() < kSettingsLines) {
        if (error)
            *error
                = QStringLiteral("%1 values for %2 lines").arg(values.size()).arg(kSettingsLines);
        return false;
    }
    QStringList lines = values.mid(0, kSettingsLines);
    // writeAnsiLines ends each entry with CR LF, so this empty entry becomes the closing empty
    // line.
    lines << QString();
    return files::writeAnsiLines(path, lines, error);
}

QString frameCaption(const QString &startFrame, const QString &endFrame)
{
    return QStringLiteral("FLASH SHOW FRAME=")
        + lang::str(lang::val(endFrame) - lang::val(startFrame) + 1);
}

int firstFrameIndex(const QString &startFrame)
{
    constexpr double kFarthest = 1000000;
    const double frame = lang::roundHalfEven(lang::val(startFrame));
    // Clamping must come before the cast, as converting a double beyond int is undefined; 2000000
    // gives 999999.
    return int(std::clamp(frame, -kFarthest, kFarthest)) - 1;
}

} // namespace flash
