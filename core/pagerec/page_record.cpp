/*
 * Keeps a page's settings as the raw 30 bytes and interprets them on each call, so there is no
 * decoded copy to keep in step. Text enters through fieldBytes(), which returns exactly the
 * field's width; replacing a field therefore never shifts the ones behind it.
 */
#include "core/pagerec/page_record.h"

#include "core/files/programfolder.h"
#include "core/lang/codepage.h"
#include "core/lang/strings.h"

namespace pagerec
{

PageRecord::PageRecord()
    : m_bytes(kRecordSize, '\0')
{
}

PageRecord PageRecord::fromBytes(const QByteArray &bytes)
{
    PageRecord r;
    const int n = qMin(int(bytes.size()), kRecordSize);
    // Replaces n bytes with n bytes, so the array keeps its length and the tail keeps the
    // constructor's zeros.
    r.m_bytes.replace(0, n, bytes.left(n));
    return r;
}

bool PageRecord::isNeverWritten() const
{
    for (const char b : m_bytes)
        if (b != '\0')
            return false;
    return true;
}

namespace
{

int indexOfByte(uint8_t b)
{
    // 0x33 gives 3, while 0x20 gives -16, which stays negative so that callers can tell it is no
    // list index.
    return b == 0 ? 1 : int(b) - 0x30;
}

bool isListIndex(int index)
{
    return index >= 0 && index <= 15;
}

} // namespace

int PageRecord::modeIndex() const
{
    return indexOfByte(modeByte());
}

int PageRecord::speedIndex() const
{
    return indexOfByte(speedByte());
}

bool PageRecord::setModeIndex(int index)
{
    if (!isListIndex(index))
        return false;
    m_bytes[kMode.offset] = char(0x30 + index);
    return true;
}

bool PageRecord::setSpeedIndex(int index)
{
    if (!isListIndex(index))
        return false;
    m_bytes[kSpeed.offset] = char(0x30 + index);
    return true;
}

std::optional<uint8_t> PageRecord::headerByte() const
{
    // Speed 2 and mode 3 give 2 * 16 + 3 = 35, that is 0x23. The sum is formed as an int so the
    // range test sees a negative or too large value before the cast.
    const int value = speedIndex() * 16 + modeIndex();
    if (value < 0 || value > 255)
        return std::nullopt;
    return uint8_t(value);
}

QString PageRecord::text(Field field) const
{
    QByteArray raw = m_bytes.mid(field.offset, field.width);
    const int zero = raw.indexOf('\0');
    if (zero >= 0)
        raw.truncate(zero);
    return cp::decode(raw);
}

void PageRecord::setText(Field field, const QString &text)
{
    const QByteArray b = fieldBytes(text, field.width);
    m_bytes.replace(field.offset, field.width, b);
}

QString PageRecord::pictureFileName() const
{
    return lang::trim(bmpName()) + QStringLiteral(".bmp");
}

std::optional<QString> picturePath(const QString &folder, const PageRecord &record)
{
    const QString name = record.pictureFileName();
    if (!files::isPlainName(name))
        return std::nullopt;
    return files::findFileNoCase(folder, name);
}

QByteArray fieldBytes(const QString &text, int width)
{
    QByteArray out = cp::encode(text);
    // Only a text that is too long is encoded again piece by piece. With width 8, seven letters
    // and a double-byte character need 9 bytes, so the loop stops at 7 and one blank fills the
    // place.
    if (out.size() > width) {
        out.clear();
        for (int i = 0; i < text.size();) {
            // Both halves of a surrogate pair go to the encoder together, since one half alone is
            // no character.
            const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QByteArray one = cp::encode(text.mid(i, len));
            if (out.size() + one.size() > width)
                break;
            out += one;
            i += len;
        }
    }
    out.append(width - out.size(), ' ');
    return out;
}

} // namespace pagerec
