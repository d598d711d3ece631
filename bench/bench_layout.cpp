// Speed of the page layout on a long text: the whole-text layout, one page drawn and encoded,
// and reading the document's characters far into the text.
#include "core/canvas/canvas.h"
#include "core/encode/encoders.h"
#include "core/layout/auto_layout.h"
#include "core/layout/colour_bands.h"
#include "core/richtext/richtext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

constexpr int kLength = 256;
constexpr int kHeight = 32;
constexpr int kTextLength = 100000;

richtext::CharAttributes attributes(int colour, const QString &face, double size)
{
    richtext::CharAttributes a = richtext::defaultAttributes();
    a.colour = colour;
    a.fontName = face;
    a.size = size;
    return a;
}

// Chinese runs in a Ming face, Latin runs in Arial, in three colours, with a line end now and
// then: 100,000 characters, CR LF counting two.
std::unique_ptr<richtext::RichText> mixedText()
{
    const QString chinese
        = QStringLiteral("歡迎光臨本店今日特價商品一律八折優惠請排隊入場謝謝合作");
    const QString latin = QStringLiteral("Welcome 2024 special offer, doors open at 09:30 ");
    const richtext::CharAttributes ming = attributes(0x00FFFF, QStringLiteral("新細明體"), 12);
    const richtext::CharAttributes arial = attributes(0x0000FF, QStringLiteral("Arial"), 12);
    const richtext::CharAttributes green = attributes(0x00FF00, QStringLiteral("新細明體"), 9);
    richtext::RichContent content;
    int length = 0;
    int i = 0;
    while (length < kTextLength) {
        const QString run = (i % 2 == 0 ? chinese : latin).left(7 + i % 13);
        const richtext::CharAttributes &a = i % 5 == 4 ? green : i % 2 == 0 ? ming : arial;
        const int room = kTextLength - length;
        if (i % 9 == 8 && room >= 2) {
            content.breakParagraph(a);
            length += 2;
        } else {
            content.append(run.left(room), a);
            length += int(std::min<qsizetype>(run.size(), room));
        }
        ++i;
    }
    auto text = std::make_unique<richtext::RichText>();
    text->setContent(content);
    return text;
}

struct Sign {
    std::unique_ptr<richtext::RichText> rich = mixedText();
    layout::RichPageText text { *rich };
    Canvas canvas { kLength, kHeight };
    layout::DrawParams params;
    layout::PageStartTable table;

    Sign() { params.area = { kLength, kHeight }; }
};

Sign &sign()
{
    static Sign s;
    return s;
}

void BM_LayoutAllPages(benchmark::State &state)
{
    Sign &s = sign();
    if (s.text.length() != kTextLength) {
        state.SkipWithError("the text has the wrong length");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        layout::layoutAll(s.text, s.canvas, s.params, s.table, {}, std::nullopt, 1);
        pages = 0;
        while (pages < 9999 && s.table.element(pages) > 0 && s.table.element(pages) <= kTextLength)
            ++pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutAllPages)->Unit(benchmark::kMillisecond);

// The whole-text refresh from the keyboard lets events run before every character.
void BM_LayoutAllPagesPumping(benchmark::State &state)
{
    Sign &s = sign();
    struct Pumping : services::QuietServices {
        void pump() override { QCoreApplication::processEvents(); }
    } window;
    layout::LayoutAllHooks hooks;
    hooks.window = &window;
    hooks.pumpEvents = true;
    for (auto _ : state)
        layout::layoutAll(s.text, s.canvas, s.params, s.table, {}, QStringLiteral("1"), 1, hooks);
}
BENCHMARK(BM_LayoutAllPagesPumping)->Unit(benchmark::kMillisecond);

// One page near the end of the text drawn, banded and encoded for a colour board.
void BM_DrawAndEncodePage(benchmark::State &state)
{
    Sign &s = sign();
    layout::layoutAll(s.text, s.canvas, s.params, s.table, {}, std::nullopt, 1);
    int page = 1;
    while (s.table.element(page) > 0 && s.table.element(page) < kTextLength * 9 / 10)
        ++page;
    const int start = s.table.element(page);
    encode::EncodeParams ep;
    ep.boardType = 0;
    ep.scrlen = kLength / 8.0;
    ep.scrwid = kHeight;
    qsizetype bytes = 0;
    int drawn = 0;
    for (auto _ : state) {
        drawn = int(layout::drawAutoPage(s.text, s.canvas, s.params, start).drawn.size());
        layout::applyColourBands(s.canvas, QStringLiteral("08"),
            layout::BandSign::of(kLength, kHeight), layout::BandForms::BandsAndCycles);
        const auto rows = encode::encodePage(s.canvas.image(), ep);
        bytes = rows ? rows->size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["chars"] = drawn;
    state.counters["rows"] = double(bytes);
}
BENCHMARK(BM_DrawAndEncodePage)->Unit(benchmark::kMicrosecond);

// A thousand characters and their formatting read in order from a position: the cost must not
// grow with the position.
void BM_ReadCharacters(benchmark::State &state)
{
    Sign &s = sign();
    const int from = int(state.range(0));
    for (auto _ : state) {
        int sum = 0;
        for (int p = from; p < from + 1000; ++p)
            sum += s.text.charAt(p).unicode() + s.text.attributesAt(p).colour;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadCharacters)->Arg(1)->Arg(50000)->Arg(98999)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
