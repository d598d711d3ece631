/*
 * Asks statvfs for the blocks open to unprivileged users and turns them into a byte count.
 */
#include "core/files/diskspace.h"

#include <QFile>

#include <limits>
#include <sys/statvfs.h>

namespace files
{

std::optional<qint64> freeBytes(const QString &folder)
{
    struct statvfs vfs;
    if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0)
        return std::nullopt;
    const unsigned long long unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const unsigned long long most = std::numeric_limits<qint64>::max();
    // Dividing first finds an overflow before the product could wrap; such a count is held at the
    // maximum.
    if (unit != 0 && vfs.f_bavail > most / unit)
        return static_cast<qint64>(most);
    return static_cast<qint64>(vfs.f_bavail * unit);
}

} // namespace files
