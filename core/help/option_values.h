#pragma once
// The values the two option dialogs of the main window read from their answers. Both keep
// what was typed as text (the play file stores it as typed); readers take its leading number.
#include <QString>
#include <optional>

namespace help
{

// Extra dots added to the sign's length and height where the automatic layout wraps and
// breaks pages (play-file lines 17 and 18).
struct ExtraDots {
    QString x;
    QString y;
    bool operator==(const ExtraDots &o) const { return x == o.x && y == o.y; }
};

// The values the dialog starts from: an empty value counts as "00".
ExtraDots extraDotsBeforeAsking(const ExtraDots &current);
// "00,00": the values joined by a comma.
QString extraDotsDefaultAnswer(const ExtraDots &values);
// Characters 1-2 and 4-5 of the answer, whatever they hold; nullopt for an empty or blank
// answer (Cancel), which changes nothing.
std::optional<ExtraDots> extraDotsFromAnswer(const QString &answer);
// The menu item's caption after the command, in curly brackets.
QString extraDotsCaption(const ExtraDots &values);

// Minimum colour values (play-file lines 11 to 13): a dot lights a plane when its part is
// greater than the value.
struct MinColours {
    QString r;
    QString g;
    QString b;
    bool operator==(const MinColours &o) const { return r == o.r && g == o.g && b == o.b; }
};

// "R=040/G=040/B=040".
QString minColoursDefaultAnswer(const MinColours &values);
// Characters 3-5, 9-11 and 15-17 of the answer, the positions of the default answer's
// numbers. A field without a number keeps the old value, so a short or mistyped answer
// cannot turn a threshold into 0 and light every faint dot. nullopt for an empty or blank
// answer (Cancel).
std::optional<MinColours> minColoursFromAnswer(const QString &answer, const MinColours &old);

// True when the text starts, after blanks, with a number that lang::val reads.
bool hasLeadingNumber(const QString &text);

} // namespace help
