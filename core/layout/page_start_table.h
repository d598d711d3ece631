#pragma once
// The page-start table of the automatic layout and its file (*.xh, beside the text file).
//
// Element p - 1 (the entry of page p) is the 1-based text position where page p begins; 0 means
// that page p does not exist. Elements 0..10000; a layout writes elements up to 9998, element
// 9999 only travels between the table and the file, element 10000 is never used.
//
// The file holds elements 0..9999, one a line as a plain decimal number ("-" before a negative
// one), each line ended by CR LF, and then one more CR LF: it always ends with CR LF CR LF.
//
// Entries hold whole 32-bit numbers, so a page of a text longer than 32767 characters keeps its
// start; a file of a shorter text reads and writes exactly as one of 16-bit entries.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace layout
{

class PageStartTable
{
public:
    static constexpr int kElements = 10001;
    static constexpr int kFileElements = 10000;
    static constexpr int kLastLaidOutElement = 9998; // the entry of page 9999

    PageStartTable()
        : m_entries(kElements, 0)
    {
    }

    // 0 for an element outside 0..10000.
    int element(int index) const;
    // Ignored outside 0..10000.
    void setElement(int index, int value);
    // The entry of page `page` (element page - 1); 0 for a page outside the table.
    int pageStart(int page) const { return element(page - 1); }
    void setPageStart(int page, int value) { setElement(page - 1, value); }

    // The page-start file's exact bytes.
    QByteArray fileBytes() const;
    // Reads a page-start file's bytes into elements 0..9999: element i is the numeric value of line
    // i + 1 rounded to a whole number (halves to the even one). A line without a number gives 0; a
    // line past the end of a short file reads as "1", so those pages begin at position 1; a number
    // outside 32 bits leaves the element as it was.
    void readFileBytes(const QByteArray &bytes);

    // Written whole to a temporary file and renamed over the old one, so a failed write keeps
    // the old file.
    bool save(const QString &path, QString *error = nullptr) const;
    // A file that cannot be read reads as an empty one (every element becomes 1); callers look
    // for the file first.
    bool load(const QString &path, QString *error = nullptr);

    bool operator==(const PageStartTable &o) const { return m_entries == o.m_entries; }

private:
    std::vector<int> m_entries;
};

// The page-start file of a text stem in `folder` (ending in "/"): an existing stem ".xh" of
// any letter case, else the name to create. Nothing when stem ".xh" is no plain file name.
std::optional<QString> pageStartFilePath(const QString &folder, const QString &stem);
// The same, only when such a file exists.
std::optional<QString> findPageStartFile(const QString &folder, const QString &stem);

} // namespace layout
