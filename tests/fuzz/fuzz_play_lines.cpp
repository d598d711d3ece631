// The automatic sender's reading of the exchange play file, its checks, and what the run makes
// of the values that pass them: the rows of the page, the bytes of a row, the colour bands.
#include "autosend/play_lines.h"
#include "core/canvas/canvas.h"
#include "core/encode/encoders.h"
#include "core/layout/colour_bands.h"
#include "core/playfile/play_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString config = QStringLiteral("TAVLOX.RGY");
    const autosend::PlayLines lines
        = autosend::takePlayLines(playfile::parseLines(fuzz::bytes(data, size)), true, config);
    const std::optional<QString> problem = autosend::playProblem(lines, config);
    const session::Sign v = autosend::playSession(lines, session::Session()).sign;
    if (problem)
        return 0;
    // A file that passes must name a sign whose page can be sized and sent.
    if (!(v.scrlen * 8 <= 9999 && v.scrwid <= 999))
        std::abort();
    encode::EncodeParams params;
    params.boardType = v.boardType;
    params.scrlen = v.scrlen;
    params.scrwid = v.scrwid;
    params.lastBoardType = encode::kLastAutoBoardType;
    if (!encode::rowBytes(params.scrlen))
        std::abort();
    (void)encode::rowOrder(params);
    Canvas canvas(16, 8);
    canvas.filledBox(0, 0, 15, 7, layout::kBandYellow);
    layout::applyColourBands(canvas, lines.line(playfile::line::MinRed),
        layout::BandSign::of(v.scrlen * 8, v.scrwid), layout::BandForms::BandsOnly);
    return 0;
}
