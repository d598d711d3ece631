#pragma once
// What every harness shares: a GUI application on the offscreen platform (fonts, pictures and
// documents need one), a private folder for readers that take a path, and the bytes of the
// input cut into pieces.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

namespace fuzz
{

inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static QGuiApplication app(argc, argv);
}

// A folder of this process that lives as long as it.
inline const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Writes the bytes over `name` in the private folder and gives its path.
inline QString writeFile(const QString &name, const QByteArray &contents)
{
    const QString path = folder() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contents);
    return path;
}

// The input as separate pieces: consumed from the front.
class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    // A double made of the next eight bytes (any value, NaN and the infinities too); 0 when
    // fewer are left.
    double rawDouble()
    {
        double v = 0;
        if (m_size >= sizeof v) {
            std::memcpy(&v, m_data, sizeof v);
            m_data += sizeof v;
            m_size -= sizeof v;
        }
        return v;
    }
    // The text up to the next newline byte (or the end), as UTF-8.
    QString line()
    {
        size_t n = 0;
        while (n < m_size && m_data[n] != '\n')
            ++n;
        const QString text
            = QString::fromUtf8(reinterpret_cast<const char *>(m_data), qsizetype(n));
        const size_t used = n < m_size ? n + 1 : n;
        m_data += used;
        m_size -= used;
        return text;
    }
    bool empty() const { return m_size == 0; }

private:
    const uint8_t *m_data;
    size_t m_size;
};

} // namespace fuzz
