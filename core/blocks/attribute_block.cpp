/*
 * Turns the contents of the attribute boxes into a block's payload. Each value is converted to an
 * optional byte and handed to one PayloadBuilder together with its box name and the message for a
 * refusal. The calls follow a fixed order: the two sizes, the two list choices, then the eight
 * numbers of the table.
 */
#include "core/blocks/attribute_block.h"

#include "core/blocks/block_values.h"
#include "core/blocks/texts.h"
#include "core/lang/numbers.h"

namespace blocks
{
namespace
{

// An index below 0 means that nothing is chosen. The cast keeps the value only while last is at
// most 255.
std::optional<quint8> listIndex(int index, int last)
{
    if (index < 0 || index > last)
        return std::nullopt;
    return quint8(index);
}

// Also called for a valid index, since the message is built before the builder sees the value.
QString listRefusal(int index, const QString &name, int last)
{
    if (index < 0)
        return texts::blockNothingChosen(name);
    return texts::blockValueRange(name, QStringLiteral("0~%1").arg(last));
}

} // namespace

Payload attributePayload(const AttributeBoxes &b)
{
    const QString byteRange = QStringLiteral("0~255");
    PayloadBuilder p;
    p.add(lengthByte(b.textLen), "TextLEN",
        texts::blockValueRange(QStringLiteral("LED屏長度"), QStringLiteral("0~2047")));
    p.add(heightByte(b.textWid), "TextWID",
        texts::blockValueRange(QStringLiteral("LED屏高度"), byteRange));
    p.add(listIndex(b.boardType, kLastBoardType), "Combo3",
        listRefusal(b.boardType, QStringLiteral("控制卡類型"), kLastBoardType));
    p.add(listIndex(b.scanBoard, kLastScanBoard), "Combo3",
        listRefusal(b.scanBoard, QStringLiteral("LED掃描板型"), kLastScanBoard));
    // The rows refer to the texts in b without copying them, and their order is the order in which
    // the values are added.
    const struct {
        const char *box;
        const QString &text;
        const char *name;
    } numbers[] = {
        { "XZY", b.XZY, "下左移點數" },
        { "GDSG", b.GDSG, "固定上滾點數" },
        { "ZYYS", b.ZYYS, "左移延時" },
        { "XSYS", b.XSYS, "顯示延時" },
        { "D0D7", b.D0D7, "倒列(D0D7)" },
        { "JZCPU", b.JZCPU, "流水邊框" },
        { "bak1", b.bak1, "擦除等待(Erase)" },
        { "bak2", b.bak2, "寫入等待(Write)" },
    };
    for (const auto &n : numbers)
        p.add(lang::toByte(lang::val(n.text)), n.box,
            texts::blockValueRange(QString::fromUtf8(n.name), byteRange));
    return p.result();
}

} // namespace blocks
