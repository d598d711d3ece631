#include "core/help/option_values.h"

#include "core/help/help_texts.h"
#include "core/lang/strings.h"

namespace help
{

ExtraDots extraDotsBeforeAsking(const ExtraDots &current)
{
    ExtraDots v = current;
    if (v.x.isEmpty())
        v.x = QStringLiteral("00");
    if (v.y.isEmpty())
        v.y = QStringLiteral("00");
    return v;
}

QString extraDotsDefaultAnswer(const ExtraDots &values)
{
    return values.x + QLatin1Char(',') + values.y;
}

std::optional<ExtraDots> extraDotsFromAnswer(const QString &answer)
{
    if (lang::trim(answer).isEmpty())
        return std::nullopt;
    return ExtraDots { lang::mid(answer, 1, 2), lang::mid(answer, 4, 2) };
}

QString extraDotsCaption(const ExtraDots &values)
{
    return texts::extraDotsCaptionAfterCommand + values.x + QLatin1Char(',') + values.y
        + QLatin1Char('}');
}

QString minColoursDefaultAnswer(const MinColours &values)
{
    return QStringLiteral("R=") + values.r + QStringLiteral("/G=") + values.g
        + QStringLiteral("/B=") + values.b;
}

bool hasLeadingNumber(const QString &text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n');
    };
    while (i < n && isBlank(text.at(i)))
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    auto isDigit = [&](int k) {
        return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    if (isDigit(i))
        return true;
    // A point counts only with a digit behind it: "-.5" passes, "." and "-" do not. isDigit checks
    // the range itself, so i + 1 may lie past the end.
    return i < n && text.at(i) == QLatin1Char('.') && isDigit(i + 1);
}

std::optional<MinColours> minColoursFromAnswer(const QString &answer, const MinColours &old)
{
    if (lang::trim(answer).isEmpty())
        return std::nullopt;
    auto field = [&](int start, const QString &before) {
        const QString typed = lang::mid(answer, start, 3);
        return hasLeadingNumber(typed) ? typed : before;
    };
    return MinColours { field(3, old.r), field(9, old.g), field(15, old.b) };
}

} // namespace help
