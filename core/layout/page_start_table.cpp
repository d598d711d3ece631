/*
 * Converts the table of page starts to and from its text file and finds that file's path. save()
 * builds the complete bytes with fileBytes() before anything is written, and load() hands what it
 * read to readFileBytes(). The two path functions refuse a name that is not plain before they
 * search the folder, and differ only when no file is found.
 */
#include "core/layout/page_start_table.h"

#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/codepage.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"

namespace layout
{

int PageStartTable::element(int index) const
{
    if (index < 0 || index >= kElements)
        return 0;
    return m_entries[size_t(index)];
}

void PageStartTable::setElement(int index, int value)
{
    if (index >= 0 && index < kElements)
        m_entries[size_t(index)] = value;
}

QByteArray PageStartTable::fileBytes() const
{
    QByteArray out;
    // Only a starting size: "0" with its line end takes 3 bytes, "12345" takes 7, and the array
    // grows when needed.
    out.reserve(kFileElements * 4 + 2);
    for (int i = 0; i < kFileElements; ++i) {
        out += QByteArray::number(m_entries[size_t(i)]);
        out += "\r\n";
    }
    out += "\r\n";
    return out;
}

void PageStartTable::readFileBytes(const QByteArray &bytes)
{
    const QStringList lines = textfile::splitLines(cp::decode(bytes));
    for (int i = 0; i < kFileElements; ++i) {
        const QString line = i < lines.size() ? lines.at(i) : QStringLiteral("1");
        if (const auto v = lang::toLong(lang::val(line)))
            m_entries[size_t(i)] = *v;
    }
}

bool PageStartTable::save(const QString &path, QString *error) const
{
    return files::writeFileAtomically(path, fileBytes(), error);
}

bool PageStartTable::load(const QString &path, QString *error)
{
    const files::ReadOutcome read = files::readBounded(path, files::bound::kLineFile);
    if (!read.ok() && error)
        *error = read.error;
    // Runs after a failed read too, so a false result does not mean the old entries survived.
    readFileBytes(read.bytes);
    return read.ok();
}

std::optional<QString> pageStartFilePath(const QString &folder, const QString &stem)
{
    const QString name = stem + QStringLiteral(".xh");
    if (!files::isPlainName(name))
        return std::nullopt;
    if (auto found = files::findFileNoCase(folder, name))
        return found;
    return folder + name;
}

std::optional<QString> findPageStartFile(const QString &folder, const QString &stem)
{
    const QString name = stem + QStringLiteral(".xh");
    if (!files::isPlainName(name))
        return std::nullopt;
    return files::findFileNoCase(folder, name);
}

} // namespace layout
