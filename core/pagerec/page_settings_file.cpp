/*
 * Maps page numbers to byte offsets in one open file and reads, writes and shifts fixed-size
 * records there. The page operations pass checkUsable() first, then turn the page into an offset
 * with offsetOf(), and reach the disk through readAt() and writeAt(). Both of these seek for
 * themselves, so no operation depends on the position the last one left. Inserting and deleting
 * read the whole block into memory before writing it back one record away, because the old and new
 * places overlap.
 */
#include "core/pagerec/page_settings_file.h"

#include "core/fileread/bounded_read.h"
#include "core/files/programfolder.h"
#include "core/texts.h"

#include <QDir>
#include <QFileInfo>

namespace pagerec
{

namespace
{

// The last record that deleting a page reads in every file.
constexpr int kLastReadRecord = 256;

// Page 1 is at 0 and page 3 at 60.
qint64 offsetOf(int page)
{
    return qint64(page - 1) * kRecordSize;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Whole records: a last record cut short is filled up with zero bytes.
QByteArray padToRecords(QByteArray bytes)
{
    // 65 bytes leave a rest of 5, so 25 zeros are added to make 90; a multiple of 30 is returned
    // as it is.
    const int rest = int(bytes.size() % kRecordSize);
    if (rest != 0)
        bytes.append(kRecordSize - rest, '\0');
    return bytes;
}

} // namespace

QString PageSettingsFile::pathForStem(const QString &folder, const QString &stem)
{
    const QString ownName = stem + QStringLiteral(".SET");
    if (files::isPlainName(ownName)) {
        if (const auto own = files::findFileNoCase(folder, ownName))
            return *own;
    }
    if (const auto shared = files::findFileNoCase(folder, texts::defaultPageSettings))
        return *shared;
    return QDir(folder).filePath(texts::defaultPageSettings);
}

bool PageSettingsFile::openForStem(const QString &folder, const QString &stem, QString *error)
{
    return open(pathForStem(folder, stem), error);
}

bool PageSettingsFile::open(const QString &path, QString *error)
{
    // Closing comes before any check, so each failure below leaves the object without an open
    // file.
    close();
    // A FIFO of that name would stop the program at its first read.
    const QFileInfo entry(path);
    // A path that does not exist passes this test, since opening for reading and writing is what
    // creates the file.
    if (entry.exists() && !entry.isFile()) {
        setError(error, files::readProblemText(files::ReadProblem::NotRegular, path));
        return false;
    }
    m_file.setFileName(path);
    // Unbuffered: every record written is in the file at once, for the other programs and
    // copies that read it while it stays open.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        setError(error, QStringLiteral("cannot open %1: %2").arg(path, m_file.errorString()));
        m_file.setFileName(QString());
        return false;
    }
    return true;
}

void PageSettingsFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(QString());
}

QString PageSettingsFile::path() const
{
    return m_file.isOpen() ? m_file.fileName() : QString();
}

std::optional<int> PageSettingsFile::recordCount(QString *error) const
{
    if (!m_file.isOpen()) {
        setError(error, QStringLiteral("no page-settings file is open"));
        return std::nullopt;
    }
    const qint64 size = m_file.size();
    // Rounds up: 60 bytes are 2 records, 61 bytes are 3, and an empty file has 0.
    return int((size + kRecordSize - 1) / kRecordSize);
}

bool PageSettingsFile::checkUsable(int page, QString *error) const
{
    if (!m_file.isOpen()) {
        setError(error, QStringLiteral("no page-settings file is open"));
        return false;
    }
    if (page < kFirstPage || page > kLastPage) {
        setError(error, QStringLiteral("page %1 is outside 1 to 9999").arg(page));
        return false;
    }
    return true;
}

// Success with an empty array means the offset is at or past the end, which is why failure is told
// through *ok and not by the result. A block that crosses the end comes back shorter than asked,
// and the callers fill it up with zeros.
QByteArray PageSettingsFile::readAt(qint64 offset, qint64 length, QString *error, bool *ok) const
{
    *ok = false;
    if (offset >= m_file.size()) {
        *ok = true;
        return QByteArray();
    }
    if (!m_file.seek(offset)) {
        setError(error, m_file.errorString());
        return QByteArray();
    }
    QByteArray bytes = m_file.read(length);
    // An empty result alone is no failure; the error state decides. It is cleared afterwards so
    // that a later empty read is not mistaken for a failed one.
    if (bytes.isEmpty() && m_file.error() != QFileDevice::NoError) {
        setError(error, m_file.errorString());
        m_file.unsetError();
        return QByteArray();
    }
    *ok = true;
    return bytes;
}

bool PageSettingsFile::writeAt(qint64 offset, const QByteArray &bytes, QString *error)
{
    // Reached when the last record of a file of 256 or more is deleted: nothing follows it, so
    // nothing moves.
    if (bytes.isEmpty())
        return true;
    // Fewer bytes written than given counts as a failure as well.
    if (!m_file.seek(offset) || m_file.write(bytes) != bytes.size()) {
        setError(error, m_file.errorString());
        m_file.unsetError();
        return false;
    }
    return true;
}

std::optional<PageRecord> PageSettingsFile::read(int page, QString *error) const
{
    if (!checkUsable(page, error))
        return std::nullopt;
    bool ok = false;
    const QByteArray bytes = readAt(offsetOf(page), kRecordSize, error, &ok);
    if (!ok)
        return std::nullopt;
    return PageRecord::fromBytes(bytes);
}

bool PageSettingsFile::write(int page, const PageRecord &record, QString *error)
{
    if (!checkUsable(page, error))
        return false;
    return writeAt(offsetOf(page), record.bytes(), error);
}

bool PageSettingsFile::writeField(int page, Field field, const QString &text, QString *error)
{
    if (!checkUsable(page, error))
        return false;
    // For page 2 and kYorg this writes 2 bytes at 30 + 12 = 42. The record is not read first, so
    // its other fields cannot be overwritten with older values.
    return writeAt(offsetOf(page) + field.offset, fieldBytes(text, field.width), error);
}

bool PageSettingsFile::insertRecord(int page, QString *error)
{
    if (!checkUsable(page, error))
        return false;
    // The result can be dereferenced because checkUsable() has just found the file open, and a
    // closed file is the one case in which recordCount() returns nothing.
    const int count = *recordCount();
    if (page > count || page == kLastPage)
        return true;
    // With 5 records and page 3, newCount is 6: records 3 to 5 are read and written back as 4 to
    // 6. With 9999 records newCount stays 9999, and left() below drops the last record from the
    // block.
    const int newCount = qMin(count + 1, kLastPage);
    bool ok = false;
    QByteArray moved = readAt(offsetOf(page), qint64(count - page + 1) * kRecordSize, error, &ok);
    if (!ok)
        return false;
    // Padding must come before the cut and the write, or a short last record would move up without
    // its missing bytes.
    moved = padToRecords(moved).left((newCount - page) * kRecordSize);
    return writeAt(offsetOf(page + 1), moved, error);
}

bool PageSettingsFile::deleteRecord(int page, QString *error)
{
    if (!checkUsable(page, error))
        return false;
    const int count = *recordCount();
    if (page > count)
        return true;
    bool ok = false;
    // With 5 records and page 3, records 4 and 5 are read and land on 3 and 4, and the zeros
    // appended below clear 5. When page is the last record the read starts at or past the end and
    // gives an empty block, so in a short file just the zeros are written.
    QByteArray moved = readAt(offsetOf(page + 1), qint64(count - page) * kRecordSize, error, &ok);
    if (!ok)
        return false;
    moved = padToRecords(moved);
    // Up to record 256 every place takes the record after it, and the one after a short file's
    // end reads as empty: the vacated last page becomes empty. A longer file has all of its
    // records moved and its last one stays as well.
    if (count < kLastReadRecord)
        moved.append(QByteArray(kRecordSize, '\0'));
    return writeAt(offsetOf(page), moved, error);
}

bool PageSettingsFile::copyToFollowing(int page, const PageRecord &record, QString *error)
{
    if (!checkUsable(page, error))
        return false;
    if (page == kLastPage)
        return true;
    // From page 9997 this is two copies, 60 bytes, for pages 9998 and 9999. A single write covers
    // the whole range, and whatever those pages held before is replaced.
    return writeAt(offsetOf(page + 1), record.bytes().repeated(kLastPage - page), error);
}

} // namespace pagerec
