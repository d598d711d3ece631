#pragma once
// The room left on the disk of a folder, for the writers that fill it from outside (the
// watcher's pull of a hand-over).
#include <QString>
#include <optional>

namespace files
{

// Bytes an unprivileged writer may still put on the file system that holds `folder`; nullopt
// when the file system cannot be asked.
std::optional<qint64> freeBytes(const QString &folder);

} // namespace files
