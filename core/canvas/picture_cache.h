#pragma once
// Page pictures, decoded once and kept while their files stay as they were read. A send draws
// every page over its picture, often the same blank CLR.BMP of 2048 x 256 dots, and decoding it
// for each page costs more than drawing and encoding the page.
//
// A picture is taken from the cache only while its path leads to the same file (device and
// inode) with the same size, modification and status-change times as when it was read; any
// other file under that name (rewritten, replaced, removed) is read again through readBmp()
// with all of its checks.
#include "core/fileread/bounded_read.h"

#include <QImage>
#include <QList>
#include <QString>

class PictureCache
{
public:
    // Decoded dots the cache keeps at most; a picture larger than that is read every time.
    static constexpr qsizetype kDefaultBudget = 32 << 20;

    explicit PictureCache(qsizetype budgetBytes = kDefaultBudget);

    // readBmp(path, error), or the picture read from the same file before.
    QImage read(const QString &path, QString *error = nullptr);
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QString path;
        files::FileLook look;
        QImage image;
    };

    qsizetype m_budget;
    QList<Entry> m_entries; // the most recently used first
};
