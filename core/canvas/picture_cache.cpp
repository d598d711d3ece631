#include "core/canvas/picture_cache.h"

#include "core/canvas/bmp_file.h"

PictureCache::PictureCache(qsizetype budgetBytes)
    : m_budget(budgetBytes)
{
}

QImage PictureCache::read(const QString &path, QString *error)
{
    // Links are followed as readBmp follows them: the look is the file's they lead to.
    const std::optional<files::FileLook> before = files::lookAt(path);
    if (before) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).path == path && m_entries.at(i).look == *before) {
                m_entries.move(i, 0);
                return m_entries.constFirst().image;
            }
        }
    }
    m_entries.removeIf([&path](const Entry &e) { return e.path == path; });
    const QImage image = readBmp(path, error);
    if (image.isNull() || !before)
        return image;
    // A file written while it was read may have given dots of neither version: not kept.
    if (files::lookAt(path) != before || image.sizeInBytes() > m_budget)
        return image;
    m_entries.prepend({ path, *before, image });
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        kept += m_entries.at(i).image.sizeInBytes();
        if (kept > m_budget) {
            m_entries.resize(i);
            break;
        }
    }
    return image;
}
