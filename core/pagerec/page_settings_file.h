#pragma once
// The page-settings file (*.SET): one 30-byte page record a page, record n at byte offset
// (n - 1) * 30, no header. One file stays open while its text is current; the main program and
// the automatic sender both keep theirs in an object of this class.
//
// Every operation reports its failure as a value and changes nothing on failure; on a closed
// file every operation fails.
#include "core/pagerec/page_record.h"

#include <QFile>
#include <QString>
#include <optional>

namespace pagerec
{

class PageSettingsFile
{
public:
    PageSettingsFile() = default;
    PageSettingsFile(const PageSettingsFile &) = delete;
    PageSettingsFile &operator=(const PageSettingsFile &) = delete;
    ~PageSettingsFile() = default;

    // The file a text stem uses: the stem's ".SET" in the folder when such a file exists
    // (letter case ignored), otherwise the shared "SEND.SET" there (an existing one of any
    // case, else the name to create). A stem that is not a plain file name is never made into
    // a path: such a text uses "SEND.SET".
    static QString pathForStem(const QString &folder, const QString &stem);

    // Closes the file that is open, then opens the stem's file for reading and writing,
    // creating it empty when missing. On failure no file is open afterwards.
    bool openForStem(const QString &folder, const QString &stem, QString *error = nullptr);
    bool open(const QString &path, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    // The path of the open file; empty when none is open.
    QString path() const;

    // Records the file holds; a last record cut short counts.
    std::optional<int> recordCount(QString *error = nullptr) const;

    // Record `page` (1..9999). A record beyond the end of the file reads as 30 zero bytes
    // (PageRecord::isNeverWritten()).
    std::optional<PageRecord> read(int page, QString *error = nullptr) const;
    // Writes the whole record as record `page`; a record beyond the end leaves zero bytes in
    // the gap.
    bool write(int page, const PageRecord &record, QString *error = nullptr);
    // Writes one field of record `page` and leaves the record's other bytes alone.
    bool writeField(int page, Field field, const QString &text, QString *error = nullptr);

    // A new page after `page`: every record from `page` to the file's last one moves one
    // place up, so record `page` stays and the next one starts as its copy. A file already
    // holding page 9999 loses that last record, since no page follows it. A page beyond the
    // file's end moves nothing.
    bool insertRecord(int page, QString *error = nullptr);
    // Removes record `page`: every record after it, up to the file's last one, moves one place
    // down. In a file of fewer than 256 records the last record then reads as empty (30 zero
    // bytes, the file keeps its size); in a longer one it keeps its contents as well. A page
    // beyond the file's end changes nothing.
    bool deleteRecord(int page, QString *error = nullptr);
    // Writes `record` as every record from page + 1 up to 9999; the file then holds 9999
    // records. From page 9999 nothing is written.
    bool copyToFollowing(int page, const PageRecord &record, QString *error = nullptr);

private:
    bool checkUsable(int page, QString *error) const;
    bool writeAt(qint64 offset, const QByteArray &bytes, QString *error);
    QByteArray readAt(qint64 offset, qint64 length, QString *error, bool *ok) const;

    mutable QFile m_file;
};

} // namespace pagerec
