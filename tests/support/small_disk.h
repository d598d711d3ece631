#pragma once
// A small disk of its own for the tests of a full disk: a tmpfs of a few megabytes mounted on a
// temporary folder, unmounted again at the end. Mounting needs the right to mount; without it
// the disk is not there and the test skips (say why with skipReason()).
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace testing_support
{

class SmallDisk
{
public:
    explicit SmallDisk(int megabytes)
    {
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(megabytes) + "m";
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
            != 0) {
            m_reason = QStringLiteral("cannot mount a tmpfs: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    std::string skipReason() const { return m_reason.toStdString(); }
    // The disk's folder, ending in "/"; its canonical path, as the programs see their folder.
    QString path() const { return QDir(m_dir.path()).canonicalPath() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace testing_support
