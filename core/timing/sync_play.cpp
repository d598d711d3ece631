/*
 * Turns a page and the play's start values into what the second sign receives, the refusals and
 * the status lines. The text passes through manualPageCharacters for a manual page, then
 * centredText, then horizontalSignFrame, which adds no blanks of its own. Nothing here keeps state
 * or touches a port.
 */
#include "core/timing/sync_play.h"

#include "core/frame/frame.h"
#include "core/lang/codepage.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/layout/manual_layout.h"
#include "core/texts.h"
#include "core/timing/timing_texts.h"
#include "core/transfer/page_header.h"

namespace timing
{

namespace
{
constexpr double kMaxInterval = 255;
constexpr double kMaxHp = 255;
constexpr quint8 kAddressCharBase = 0x30;
constexpr quint8 kHorizontalCommand = 0xDD;
constexpr quint8 kLineOne = 0x31; // the frame names line "1" before and after the display mode
constexpr quint8 kTextEnd = 0x0D;
constexpr int kPreamblePairs = 10;
} // namespace

quint8 syncModeValue(const pagerec::PageRecord &record)
{
    return transfer::headerModeByte(record, transfer::kTextPageSubstitute);
}

QString centredText(const QString &text, double hp)
{
    // Both sides count encoded bytes: hp 16 with a text of 10 bytes leaves 6, so 3 blanks go in
    // front.
    const double spare = hp - cp::byteLength(text);
    if (spare <= 0)
        return text;
    return lang::space(lang::idiv(spare, 2).value_or(0)) + text;
}

QString manualPageCharacters(const layout::PageText &text, int startpos)
{
    QString out;
    // Positions count from 1. A start on a separator or past the end gives an empty text.
    for (int q = qMax(1, startpos); q <= text.length() && !layout::isSeparatorAt(text, q); ++q) {
        const QChar c = text.charAt(q);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out += c;
    }
    return out;
}

QString horizontalSignSettings(const QString &drux)
{
    return drux + QStringLiteral(",n,8,1");
}

std::optional<QByteArray> horizontalSignFrame(double cod, quint8 modeValue, const QString &text)
{
    // Tested before any byte is built, so a caller never gets a partial frame. COD 1 becomes 0x31,
    // the character "1".
    const auto address = lang::toByte(cod + kAddressCharBase);
    if (!address)
        return std::nullopt;
    QByteArray out;
    out += char(*address);
    for (int i = 0; i < kPreamblePairs; ++i)
        out += "\x55\xAA";
    out += char(frame::kHeaderByte);
    out += char(kHorizontalCommand);
    out += char(kLineOne);
    // Each half of the value is sent as 0x30 plus 0 to 15, not as a hex digit: 0x5A goes out as
    // 0x35 0x3A, "5" and ":".
    out += char(modeValue / 16 + 0x30);
    out += char(modeValue % 16 + 0x30);
    out += char(kLineOne);
    out += cp::encode(text);
    out += char(kTextEnd);
    return out;
}

std::optional<QString> syncPlayRefusal(const SyncPlayStart &start)
{
    if (start.interval < 0 || start.interval > kMaxInterval)
        return texts::refuseSyncInterval;
    if (start.hp < 0 || start.hp > kMaxHp)
        return texts::refuseSyncLength;
    if (!frame::addressByte(start.cod))
        return texts::refuseAddress;
    // COD 208 fits a byte but 208 + 48 = 256 does not. With hp 0 there is no second sign, so that
    // limit is not applied.
    if (start.hp != 0 && !lang::toByte(start.cod + kAddressCharBase))
        return texts::refuseSyncAddress;
    return std::nullopt;
}

QString syncReadyStatus(int page)
{
    return texts::syncReady + lang::str(page);
}

QString syncSendingStatus(int page, int lastPage)
{
    return texts::sendingPage + lang::str(page) + QStringLiteral("/") + lang::str(lastPage);
}

QString syncDoneStatus(int page)
{
    return texts::sendingPage + lang::str(page) + texts::syncPageDone;
}

} // namespace timing
