/*
 * Checks a font file, builds the head that announces it and hands out its bytes one at a time.
 * checkFontDownload() comes first; the length it measures fills the head, and FontFileReader must
 * be given the same one, because it counts its reads against it.
 */
#include "core/blocks/font_download.h"

#include "core/blocks/texts.h"
#include "core/files/programfolder.h"
#include "core/lang/numbers.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace blocks
{
namespace
{

constexpr qint64 kReadChunk = 4096;

Refusal fontRefusal(const QString &text)
{
    return Refusal { QStringLiteral("Text3"), text };
}

} // namespace

QByteArray FontStart::head() const
{
    return QByteArray(1, char(code)) + fontLengthBytes(length);
}

Checked<FontStart> checkFontDownload(const QString &path, const QString &ZKLX)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return fontRefusal(texts::fontMissing);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fontRefusal(texts::fontUnreadable);
    const qint64 length = file.size();
    // Three length bytes reach 16777215, so the limit itself is already too large.
    if (length >= kFontFileLimit)
        return fontRefusal(texts::fontTooLarge);
    const std::optional<uint8_t> code = lang::toByte(lang::val(ZKLX));
    if (!code)
        return Refusal { QStringLiteral("ZKLX"),
            texts::blockValueRange(QStringLiteral("字體代號"), QStringLiteral("0~255")) };
    return FontStart { *code, length };
}

// The fallback is joined as it stands, so the folder must end with its separator. It may name no
// file, which checkFontDownload() then refuses.
QString clockFontPath(const QString &folder)
{
    if (const auto found = files::findFileNoCase(folder, texts::fontDefaultFile)) {
        if (QFileInfo(*found).isFile())
            return *found;
    }
    return folder + texts::fontDefaultFile;
}

// Highest byte first: 70000 gives 1, 17 and 112. The length must be below kFontFileLimit for the
// first byte to hold.
QByteArray fontLengthBytes(qint64 length)
{
    QByteArray b(3, '\0');
    b[0] = char(length / 65536);
    b[1] = char((length % 65536) / 256);
    b[2] = char(length % 256);
    return b;
}

QString fontProgressText(qint64 sent, qint64 length)
{
    return QStringLiteral("SEND: %1/%2byte").arg(sent).arg(length);
}

bool isFontStopMark(qint64 i)
{
    return i > 0 && i % kFontStopMark == 0;
}

qint64 fontPausePasses(const QString &ZKYS)
{
    const double value = lang::val(ZKYS);
    if (!(value >= 1))
        return 0;
    // The cap is applied before the cast, since a double beyond the range of qint64 cannot be
    // converted.
    return qint64(std::min(std::floor(value), double(std::numeric_limits<int>::max())));
}

QString fontFileText(qint64 length)
{
    return texts::fontFileHead + lang::str(double(length)) + texts::fontFileTail;
}

FontFileReader::FontFileReader(const QString &path, qint64 length)
    : m_file(path)
    , m_length(length)
{
    // A failed open is only noted here; the first next() reports it.
    m_opened = m_file.open(QIODevice::ReadOnly);
}

Checked<quint8> FontFileReader::next()
{
    if (m_at >= m_buffer.size()) {
        if (!m_opened || m_read >= m_length)
            return fontRefusal(texts::fontReadFailed);
        // Asking for no more than the remainder keeps a file that has grown from giving extra
        // bytes. For a length of 5000 the reads ask for 4096 and then 904.
        m_buffer = m_file.read(std::min(kReadChunk, m_length - m_read));
        m_at = 0;
        if (m_buffer.isEmpty())
            return fontRefusal(texts::fontReadFailed);
        m_read += m_buffer.size();
    }
    return quint8(m_buffer[m_at++]);
}

} // namespace blocks
