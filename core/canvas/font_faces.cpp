#include "core/canvas/font_faces.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace
{

struct Stand {
    const char *windowsFace; // UTF-8
    const char *installed;
    bool emCell = false;
};

// Traditional faces map to the TW cut, simplified ones to the CN cut: their regional glyph forms
// match the text the face was chosen for. English names are what the editor reports on systems
// whose fonts carry no localised name.
const Stand kStandIns[] = {
    { "新細明體", "AR PL UMing TW", true },
    { "細明體", "AR PL UMing TW", true },
    { "PMingLiU", "AR PL UMing TW", true },
    { "MingLiU", "AR PL UMing TW", true },
    { "宋体", "AR PL UMing CN", true },
    { "新宋体", "AR PL UMing CN", true },
    { "SimSun", "AR PL UMing CN", true },
    { "NSimSun", "AR PL UMing CN", true },
    { "標楷體", "AR PL UKai TW", true },
    { "DFKai-SB", "AR PL UKai TW", true },
    { "楷体", "AR PL UKai CN", true },
    { "楷体_GB2312", "AR PL UKai CN", true },
    { "KaiTi", "AR PL UKai CN", true },
    { "KaiTi_GB2312", "AR PL UKai CN", true },
    { "黑体", "WenQuanYi Zen Hei", true },
    { "SimHei", "WenQuanYi Zen Hei", true },
    { "微軟正黑體", "WenQuanYi Zen Hei" },
    { "Microsoft JhengHei", "WenQuanYi Zen Hei" },
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
};

QString withoutVerticalMark(const QString &faceName)
{
    return isVerticalFace(faceName) ? faceName.mid(1) : faceName;
}

// The name without its vertical mark.
const Stand *windowsFace(const QString &name)
{
    for (const Stand &s : kStandIns) {
        if (name.compare(QString::fromUtf8(s.windowsFace), Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QString lookUpFace(const QString &faceName)
{
    const QString name = withoutVerticalMark(faceName).trimmed();
    if (name.isEmpty())
        return QString();
    if (const Stand *s = windowsFace(name))
        return QString::fromUtf8(s->installed);
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    }
    return QString();
}

} // namespace

bool isVerticalFace(const QString &faceName)
{
    return faceName.startsWith(QLatin1Char('@'));
}

QString installedFace(const QString &faceName)
{
    // Every character drawn sets its face again; walking the font database each time would cost
    // more than drawing the character.
    static QHash<QString, QString> known;
    auto it = known.constFind(faceName);
    if (it == known.constEnd())
        it = known.insert(faceName, lookUpFace(faceName));
    return *it;
}

bool hasEmCell(const QString &faceName)
{
    static QHash<QString, bool> known;
    auto it = known.constFind(faceName);
    if (it == known.constEnd()) {
        const Stand *s = windowsFace(withoutVerticalMark(faceName).trimmed());
        it = known.insert(faceName, s && s->emCell);
    }
    return *it;
}

bool isFullWidth(char32_t ch)
{
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0x303E)
        || (ch >= 0x3041 && ch <= 0x33FF) || (ch >= 0x3400 && ch <= 0x4DBF)
        || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xA000 && ch <= 0xA4CF)
        || (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF)
        || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60)
        || (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFD);
}
