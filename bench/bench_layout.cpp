// Speed of the page layout on a long text: the whole-text layout and refresh with and without
// events let through, one page drawn and encoded, the encoders of a page, and reading the
// document's characters far into the text.
#include "core/canvas/canvas.h"
#include "core/encode/encoders.h"
#include "core/layout/auto_layout.h"
#include "core/layout/colour_bands.h"
#include "core/richtext/richtext.h"
#include "forms/picturebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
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

// The window's events as the main window lets them through: one processEvents a pump.
struct Pumping : services::QuietServices {
    void pump() override
    {
        ++pumps;
        QCoreApplication::processEvents();
    }
    int pumps = 0;
};

// The whole-text layout of the keyboard's refresh, which lets events run.
void BM_LayoutAllPagesPumping(benchmark::State &state)
{
    Sign &s = sign();
    Pumping window;
    layout::LayoutAllHooks hooks;
    hooks.window = &window;
    hooks.pumpEvents = true;
    for (auto _ : state)
        layout::layoutAll(s.text, s.canvas, s.params, s.table, {}, QStringLiteral("1"), 1, hooks);
    state.counters["pumps"] = benchmark::Counter(window.pumps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutAllPagesPumping)->Unit(benchmark::kMillisecond);

// The whole-text refresh as F2 (argument 1) and the scheduled send (0) run it: every page laid
// out into a shown preview window, events let through or not, then the scroll bar's page drawn
// and the window repainted.
void BM_RefreshAll(benchmark::State &state)
{
    Sign &s = sign();
    const bool pumping = state.range(0) != 0;
    QWidget window;
    forms::PictureBox preview(&window, QStringLiteral("Picture1"));
    preview.setPictureSize(kLength, kHeight);
    window.resize(kLength, kHeight);
    window.show();
    QCoreApplication::processEvents();
    Canvas &canvas = preview.canvas();
    Pumping services;
    layout::LayoutAllHooks hooks;
    hooks.window = &services;
    hooks.pumpEvents = pumping;
    hooks.showPreview = [&preview] { preview.refresh(); };
    for (auto _ : state) {
        layout::layoutAll(s.text, canvas, s.params, s.table, {},
            pumping ? std::optional<QString>(QStringLiteral("1")) : std::nullopt, 1, hooks);
        layout::drawAutoPage(s.text, canvas, s.params, s.table.pageStart(1));
        preview.refresh();
        QCoreApplication::processEvents();
    }
    state.counters["pumps"]
        = benchmark::Counter(services.pumps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshAll)->ArgName("pumping")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// A port that takes every write and keeps nothing.
class NullPort : public serial::SerialPort
{
public:
    serial::Status open(int, const QString &) override { return serial::Status::success(); }
    void close() override { }
    bool isOpen() const override { return true; }
    serial::Status setSettings(const serial::PortSettings &) override
    {
        return serial::Status::success();
    }
    serial::PortSettings settings() const override { return {}; }
    serial::Status write(const QByteArray &bytes) override
    {
        ++writes;
        written += bytes.size();
        return serial::Status::success();
    }
    serial::Status drain() override { return serial::Status::success(); }
    int inBufferCount() override { return 0; }
    void clearInput() override { }
    QByteArray readAll() override { return {}; }

    qint64 writes = 0;
    qint64 written = 0;
};

// One drawn page of the text through the encoder of a board type, onto the port: colour
// planes (0), mono rows (1), colour row pairs (2), colour half rows (5), full colour (10).
void BM_EncodePage(benchmark::State &state)
{
    Sign &s = sign();
    layout::drawAutoPage(s.text, s.canvas, s.params, 1);
    const QImage page = s.canvas.image();
    encode::EncodeParams ep;
    ep.boardType = int(state.range(0));
    ep.scrlen = kLength / 8.0;
    ep.scrwid = kHeight;
    NullPort port;
    for (auto _ : state) {
        if (!encode::sendPage(port, page, ep).ok()) {
            state.SkipWithError("the page was refused");
            return;
        }
    }
    state.counters["writes"]
        = benchmark::Counter(double(port.writes), benchmark::Counter::kAvgIterations);
    state.counters["bytes"]
        = benchmark::Counter(double(port.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EncodePage)
    ->ArgName("board")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
