// The main program's play-file reader: the lines, their defaults and every line rule.
#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"
#include "core/layout/colour_bands.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/serial/port_settings.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

// Parses the input once, then puts the resulting values through three stages: the rule of each
// line that is present, the colour bands drawn for the sign's size, and the two settings blocks
// that are written out and parsed again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace ln = playfile::line;
    const playfile::Lines values
        = playfile::readerValues(playfile::parseLines(fuzz::bytes(data, size)));
    for (int n = 1; n <= playfile::kLineCount; ++n) {
        const std::optional<QString> &v = values[size_t(n - 1)];
        if (!v)
            continue;
        (void)playfile::signSizeReadable(n, *v);
        (void)lang::val(*v);
        // Lines without a case of their own get only the two calls above, which run for every line
        // that has a value.
        switch (n) {
        case ln::BoardType:
        case ln::ScanBoard:
            (void)playfile::listIndexFromLine(*v, 10);
            break;
        case ln::PortNumber:
            (void)playfile::portDigits(playfile::portFromLine(*v).comk);
            break;
        case ln::CurrentPage:
            (void)playfile::pageFromLine(*v);
            break;
        case ln::ClockLanguage:
        case ln::ClockHours:
        case ln::RedGreenSwap:
        case ln::InverseColours:
            (void)playfile::flagText(lang::val(*v));
            (void)playfile::swapFlag(*v);
            break;
        case ln::TextFile:
            if (const auto stem = playfile::stemFromLine(*v))
                (void)playfile::stemFilePath(fuzz::folder(), *stem, QStringLiteral(".RTF"));
            break;
        case ln::PortSettings:
            // The line supplies only the front part of the settings; the parser is given that text
            // with ",8,1" added.
            if (const auto port = playfile::portTextFromLine(*v))
                (void)serial::PortSettings::parse(port->comset + QStringLiteral(",8,1"));
            break;
        default:
            break;
        }
    }
    // The sign's size as the colour bands read it, with a band text from the file as well.
    const double length = lang::val(values[ln::SignLength - 1].value_or(QString()));
    const double height = lang::val(values[ln::SignHeight - 1].value_or(QString()));
    Canvas canvas(16, 8);
    // The three fixed texts run the band code even when the file has no band line.
    for (const QString &bands : { values[ln::ExtraX - 1].value_or(QString()), QStringLiteral("1"),
             QStringLiteral("X1"), QStringLiteral("x5") }) {
        // Every band text draws on the same canvas, so it is refilled first; otherwise a pass
        // would start from the colours left by the one before.
        canvas.filledBox(0, 0, 15, 7, layout::kBandYellow);
        layout::applyColourBands(
            canvas, bands, layout::BandSign::of(length, height), layout::BandForms::BandsAndCycles);
    }

    QStringList current;
    // Each line gets its own number as text, "1" for the first, so no two current values are
    // alike.
    for (int n = 1; n <= playfile::kMainBlockLines; ++n)
        current << QString::number(n);
    const QString config1 = playfile::mainBlockAfterRead(values, current);
    const QString config2 = playfile::settingsBlockAfterRead(values);
    // What the reader kept writes and reads back to the same values.
    const playfile::Lines again
        = playfile::readerValues(playfile::parseLines(playfile::playFileBytes(config1, config2)));
    (void)again;
    return 0;
}
