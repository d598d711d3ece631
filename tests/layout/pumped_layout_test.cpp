// The whole-text refresh lets events run once a slice of walking, and draws only what can be
// seen when they run; the pages and their starts must be those of a walk that lets none run.
#include "core/layout/auto_layout.h"
#include "core/layout/pump_slice.h"
#include "tests/layout/layout_test_support.h"
#include "tests/support/fake_services.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace layout;
using namespace layouttest;

namespace
{

constexpr int kUnwalked = 4242; // an entry no walk of these texts writes

struct SliceCase {
    int sliceMs;
    std::vector<qint64> times; // the clock at each question
    std::vector<bool> due; // the answers; a pump follows each true one
};

void PrintTo(const SliceCase &c, std::ostream *os)
{
    *os << "slice " << c.sliceMs << " ms, " << c.times.size() << " steps";
}

class Slices : public ::testing::TestWithParam<SliceCase>
{
};

// The clock is read once for each question and once after each pump.
TEST_P(Slices, EventsRunFirstAndThenOnceASliceOfWorkHasPassed)
{
    const SliceCase &c = GetParam();
    size_t next = 0;
    PumpSlice slice(c.sliceMs, [&] { return c.times.at(next++); });
    std::vector<bool> answers;
    while (next < c.times.size()) {
        const bool due = slice.due();
        answers.push_back(due);
        if (due)
            slice.pumped();
    }
    EXPECT_EQ(answers, c.due);
}

INSTANTIATE_TEST_SUITE_P(Cases, Slices,
    ::testing::Values(
        // The first question is due without reading the clock; the slice counts from the
        // end of the pump.
        SliceCase { 15, { 100, 105, 114, 115, 115, 129, 130, 130 },
            { true, false, false, true, false, true } },
        // Time spent in the events (a dialog) is not work: the slice starts after them.
        SliceCase { 15, { 500, 510, 515, 515 }, { true, false, true } }));

TEST(Slices, WithoutASliceEventsRunBeforeEveryStep)
{
    int reads = 0;
    PumpSlice slice(0, [&] { return qint64(++reads); });
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(slice.due());
        slice.pumped();
    }
    EXPECT_EQ(reads, 0);
}

// A text whose clock is the work done on it: one millisecond for each character whose
// formatting a walk reads.
class WorkText : public FakeText
{
public:
    using FakeText::FakeText;
    richtext::CharAttributes attributesAt(int pos) const override
    {
        ++work;
        return FakeText::attributesAt(pos);
    }
    mutable qint64 work = 0;
};

richtext::CharAttributes styled(
    int colour, double size, const char *face, bool bold = false, bool italic = false)
{
    richtext::CharAttributes a = attrs(colour, size, QString::fromUtf8(face));
    a.bold = bold;
    a.italic = italic;
    return a;
}

// Latin and Chinese runs in two faces and several sizes, colours and styles, with line ends,
// wraps, black characters dropped at the right edge and pages that fill at a line end.
void fillMixed(FakeText &t)
{
    const char *ming = "新細明體";
    for (int i = 0; i < 6; ++i) {
        t.add(QStringLiteral("Open 09:30 "), styled(kRed, 9 + i % 3, "Arial", i % 2 == 1));
        t.add(QString::fromUtf8("歡迎光臨本店"), styled(kYellow, 12, ming));
        t.add(QStringLiteral("\r\n"), styled(kYellow, 12, ming));
        t.add(QString::fromUtf8("特價八折"), styled(kGreen, 9, ming, false, i % 3 == 0));
        t.add(QStringLiteral("WWWWWWWWWW"), styled(kBlack, 12, "Arial", true));
        t.add(QStringLiteral("\r\n\r\n"), styled(kRed, 12, "Arial"));
        t.add(QString::fromUtf8("謝謝"), styled(kWhite, 16, ming, true));
    }
}

bool mixedFacesInstalled()
{
    return faceInstalled(QStringLiteral("Arial")) && faceInstalled(QString::fromUtf8("新細明體"));
}

// The page being walked, told by the entries renewed so far.
int pageOf(const PageStartTable &table)
{
    int page = 1;
    while (page <= PageStartTable::kLastLaidOutElement && table.element(page) != kUnwalked)
        ++page;
    return page;
}

struct Walk {
    PageStartTable table;
    QImage last; // the preview at the end
    std::map<int, QImage> shownAt; // the preview at each event run, by the step it came before
    std::map<int, QImage> lastShownOnPage; // the preview at the last event run on each page
    LayoutAllResult result;
};

class PumpedLayout : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!mixedFacesInstalled())
            GTEST_SKIP() << "the stand-ins for Arial and 新細明體 are not installed";
        fillMixed(text);
        params.area = { 64, 32 };
        params.geometry = { 1, 0, 1, 1 };
        params.vertical = GetParam();
    }

    static PageStartTable unwalkedTable()
    {
        PageStartTable t;
        for (int i = 0; i < PageStartTable::kFileElements; ++i)
            t.setElement(i, kUnwalked);
        return t;
    }

    // pumps: nothing for a walk that lets no event run; else the slice, on the text's clock.
    // escAtPump(n, table): whether the n-th event run raises Esc.
    Walk walk(std::optional<int> sliceMs,
        const std::function<bool(int, const PageStartTable &)> &escAtPump = {})
    {
        Walk w;
        w.table = unwalkedTable();
        Canvas canvas(64, 32);
        canvas.setPicture(picture());
        testing_support::FakeServices window;
        int steps = 0;
        bool stop = false;
        window.onStopRequested = [&] {
            ++steps;
            return stop;
        };
        window.onPump = [&] {
            w.shownAt[steps] = canvas.image();
            w.lastShownOnPage[pageOf(w.table)] = canvas.image();
            if (escAtPump)
                stop = escAtPump(window.pumps, w.table);
        };
        LayoutAllHooks hooks;
        hooks.window = &window;
        hooks.pumpEvents = sliceMs.has_value();
        hooks.pumpSliceMs = sliceMs.value_or(kPumpSliceMs);
        hooks.clock = [this] { return text.work; };
        text.work = 0;
        w.result = layoutAll(text, canvas, params, w.table, {}, std::nullopt, 1, hooks);
        w.last = canvas.image();
        return w;
    }

    // A page picture under the text, which every page keeps.
    static QImage picture()
    {
        QImage p(64, 32, QImage::Format_RGB32);
        p.fill(qRgb(0x60, 0x60, 0x60));
        for (int x = 0; x < 64; x += 5)
            p.setPixel(x, 31 - x / 2, qRgb(0, 0, 0xFF));
        return p;
    }

    // The page that begins at `start` as the senders draw it.
    QImage drawnPage(int start)
    {
        Canvas canvas(64, 32);
        canvas.setPicture(picture());
        drawAutoPage(text, canvas, params, start);
        return canvas.image();
    }

    WorkText text;
    DrawParams params;
};

TEST_P(PumpedLayout, GivesThePageStartsAndPagesOfAWalkWithoutEvents)
{
    const Walk quiet = walk(std::nullopt);
    ASSERT_EQ(quiet.result.end, LayoutAllResult::End::TextEnd);
    const int pages = quiet.result.lastPage;
    ASSERT_GE(pages, 8) << "the text should fill several pages";

    const Walk everyStep = walk(0);
    const Walk sliced = walk(7);
    for (const Walk *w : { &everyStep, &sliced }) {
        EXPECT_EQ(w->result.end, LayoutAllResult::End::TextEnd);
        EXPECT_EQ(w->result.lastPage, pages);
        EXPECT_TRUE(w->table == quiet.table);
        EXPECT_TRUE(w->last == quiet.last);
    }
    EXPECT_TRUE(quiet.last == drawnPage(quiet.table.pageStart(pages)));

    // Letting events run before every step shows every page whole before the next one starts,
    // as the senders draw it.
    for (int page = 1; page < pages; ++page) {
        ASSERT_TRUE(everyStep.lastShownOnPage.count(page)) << page;
        EXPECT_TRUE(everyStep.lastShownOnPage.at(page) == drawnPage(quiet.table.pageStart(page)))
            << "page " << page;
    }
    // Once a slice, the preview shows what it would show had events run before every step.
    ASSERT_GT(sliced.shownAt.size(), 10u);
    EXPECT_LT(sliced.shownAt.size(), everyStep.shownAt.size() / 4);
    for (const auto &[step, shown] : sliced.shownAt) {
        ASSERT_TRUE(everyStep.shownAt.count(step)) << step;
        EXPECT_TRUE(shown == everyStep.shownAt.at(step)) << "before step " << step;
    }
}

TEST_P(PumpedLayout, EscRaisedInAPumpStopsTheWalkThere)
{
    const Walk quiet = walk(std::nullopt);
    const int pages = quiet.result.lastPage;
    qint64 workAtEsc = -1;
    std::vector<qint64> pumpedAt;
    int pageAtEsc = 0;
    const Walk stopped = walk(6, [&](int pump, const PageStartTable &table) {
        pumpedAt.push_back(text.work);
        if (pump < 9)
            return false;
        workAtEsc = text.work;
        pageAtEsc = pageOf(table);
        return true;
    });

    EXPECT_EQ(stopped.result.end, LayoutAllResult::End::Stopped);
    EXPECT_FALSE(stopped.result.startpos.has_value());
    // Events ran before the first character and then after every 6 characters' work.
    ASSERT_EQ(pumpedAt.size(), 9u);
    for (size_t i = 0; i < pumpedAt.size(); ++i)
        EXPECT_EQ(pumpedAt[i], qint64(6 * i)) << i;
    // Not one more character was looked at, and the preview is what the pump showed.
    EXPECT_EQ(text.work, workAtEsc);
    ASSERT_FALSE(stopped.shownAt.empty());
    EXPECT_TRUE(stopped.last == stopped.shownAt.rbegin()->second);
    // The entries up to the page being walked are those of the whole walk; the later ones are
    // as they were.
    ASSERT_GT(pageAtEsc, 1);
    ASSERT_LT(pageAtEsc, pages);
    EXPECT_EQ(stopped.result.lastPage, pageAtEsc);
    for (int i = 0; i < PageStartTable::kFileElements; ++i) {
        const int expected = i < pageAtEsc ? quiet.table.element(i) : kUnwalked;
        if (stopped.table.element(i) != expected) {
            ADD_FAILURE() << "element " << i << " is " << stopped.table.element(i);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Upright, PumpedLayout, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Vertical, PumpedLayout, ::testing::Values(true));

} // namespace
