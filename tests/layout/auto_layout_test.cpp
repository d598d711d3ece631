/*
 * Lays out short fake texts whose cell sizes are known in advance, then compares the page start
 * table and the preview with positions worked out by hand. Positions count from 1, and element n
 * of the table holds the start of page n + 1, so element 0 belongs to page 1. An empty page after
 * the text starts at length + 1, while 0 means that a page has no entry. The fixture supplies
 * canvas, parameters, table and page records; a test sets the area first, then runs a whole walk
 * through refresh or a single page through layoutPage or drawAutoPage.
 */
#include "core/layout/auto_layout.h"
#include "tests/layout/layout_test_support.h"
#include "tests/support/fake_services.h"

#include <gtest/gtest.h>
#include <map>

using namespace layout;
using namespace layouttest;

namespace
{

// Every character is as wide and as high in dots as its size in points.
class AutoLayout : public ::testing::Test
{
protected:
    void SetUp() override { canvas = fixedCanvas(100, 50); }

    void area(double w, double h) { params.area = { w, h }; }
    LayoutAllResult refresh(
        FakeText &t, std::optional<QString> answer = std::nullopt, const LayoutAllHooks &hooks = {})
    {
        return layoutAll(t, *canvas, params, table, records(), answer, 1, hooks);
    }
    // Records of pages given in `geometry`; other pages cannot be read.
    RecordReader records()
    {
        // The lambda holds this and looks in geometry when it is called, so a test can fill the
        // map at any time before the walk, but the reader must not outlive the fixture.
        return [this](int page) -> std::optional<pagerec::PageRecord> {
            ++reads;
            const auto it = geometry.find(page);
            if (it == geometry.end())
                return std::nullopt;
            pagerec::PageRecord r;
            r.setXorg(it->second[0]);
            r.setYorg(it->second[1]);
            r.setXgap(it->second[2]);
            r.setYgap(it->second[3]);
            return r;
        };
    }
    // Stops at the first element that is not 0, so a table that was never cleared gives one
    // failure instead of thousands. Element 9999 lies beyond the range and has to be checked
    // separately.
    void expectLaterPagesEmpty(int fromElement)
    {
        for (int i = fromElement; i <= PageStartTable::kLastLaidOutElement; ++i) {
            if (table.element(i) != 0) {
                ADD_FAILURE() << "element " << i << " is " << table.element(i);
                return;
            }
        }
    }

    std::unique_ptr<Canvas> canvas;
    DrawParams params;
    PageStartTable table;
    std::map<int, std::array<QString, 4>> geometry;
    int reads = 0;
};

TEST_F(AutoLayout, TextOnOnePageGivesAnEmptySecondPage)
{
    area(100, 50);
    table.setElement(9999, 77);
    // A leftover entry in the range of the walk. It has to become 0, or page 6 would seem to
    // exist.
    table.setElement(5, 12);
    FakeText t(QStringLiteral("ABC"), attrs(kRed, 10));
    const LayoutAllResult r = refresh(t);
    EXPECT_EQ(r.end, LayoutAllResult::End::TextEnd);
    EXPECT_EQ(table.element(0), 1);
    // ABC takes 30 of 100 dots, so the text ends on page 1 and page 2 starts at 3 + 1.
    EXPECT_EQ(table.element(1), 4);
    expectLaterPagesEmpty(2);
    EXPECT_EQ(table.element(9999), 77); // only travels between table and file
    EXPECT_EQ(r.startpos, 1);
}

TEST_F(AutoLayout, EmptyTextHasTwoEmptyPages)
{
    area(100, 50);
    FakeText t;
    refresh(t);
    EXPECT_EQ(table.element(0), 1);
    // Length + 1 is 1 here, so both pages start at the same position.
    EXPECT_EQ(table.element(1), 1);
    expectLaterPagesEmpty(2);
}

struct EdgeCase {
    double xorg, xgap, width;
    int nextPage; // where page 2 begins: one line of 10-dot characters a page
};

class RightEdge : public AutoLayout, public ::testing::WithParamInterface<EdgeCase>
{
};

// A character fits while its right edge is at most the width.
TEST_P(RightEdge, LastCharacterEndingExactlyAtTheEdgeStays)
{
    // The height of 10 holds a single line, so the first character that does not fit across opens
    // page 2. The gap also comes before the first character: with gap 1 the right edges are 11, 22
    // and 33, so width 33 keeps three characters and width 32 only two.
    const EdgeCase c = GetParam();
    params.geometry.xorg = c.xorg;
    params.geometry.xgap = c.xgap;
    area(c.width, 10);
    FakeText t(QStringLiteral("AAAAA"), attrs(kRed, 10));
    refresh(t);
    EXPECT_EQ(table.element(1), c.nextPage);
}

// The first six cases are pairs, an exact fit and the same line one dot narrower. The last has a
// negative gap, which puts the right edges at 8, 16 and 24.
INSTANTIATE_TEST_SUITE_P(Cases, RightEdge,
    ::testing::Values(EdgeCase { 0, 0, 30, 4 }, EdgeCase { 0, 0, 29, 3 }, EdgeCase { 0, 1, 33, 4 },
        EdgeCase { 0, 1, 32, 3 }, EdgeCase { 5, 0, 35, 4 }, EdgeCase { 5, 0, 34, 3 },
        EdgeCase { 0, -2, 24, 4 }));

// The second A has its bottom at 20. A height of 20 keeps it on page 1; 19 moves it, at position
// 4, to page 2.
TEST_F(AutoLayout, CharacterWhoseBottomLiesExactlyAtTheHeightFits)
{
    FakeText t(QStringLiteral("A\r\nA"), attrs(kRed, 10));
    area(100, 20);
    refresh(t);
    EXPECT_EQ(table.element(1), 5); // one page

    area(100, 19);
    refresh(t);
    EXPECT_EQ(table.element(1), 4); // the second line on page 2
    EXPECT_EQ(table.element(2), 5);
}

TEST_F(AutoLayout, PageFullAtALineEndStartsTheNextPageAfterThePair)
{
    FakeText t(QStringLiteral("A\r\n\r\nB"), attrs(kRed, 10));
    area(100, 15);
    refresh(t);
    // The second pair would stand at 10 with its bottom at 20, past 15. The page ends there, yet
    // page 2 starts at B and not at the pair, which would otherwise open it with an empty line.
    EXPECT_EQ(table.element(1), 6);
    EXPECT_EQ(table.element(2), 7);
}

// AA fills the width of 20, so K does not fit. Being black it is left out, and the next line
// starts only 6 lower, by the height of K and not by the 10 of AA.
TEST_F(AutoLayout, BlackCharacterAtTheRightEdgeIsDroppedAndAdvancesByItsHeight)
{
    area(20, 16);
    FakeText t;
    t.add("AA", kRed, 10).add("K", kBlack, 6).add("D", kRed, 10);
    refresh(t);
    EXPECT_EQ(table.element(1), 5); // D at 6 + 10 = 16: still page 1
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 1).drawn, QStringLiteral("AAD"));
}

TEST_F(AutoLayout, ColouredCharacterAtTheRightEdgeStartsTheNextLine)
{
    area(20, 16);
    FakeText t;
    t.add("AA", kRed, 10).add("K", kGreen, 6).add("D", kRed, 10);
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 1).drawn, QStringLiteral("AAK"));
    refresh(t);
    EXPECT_EQ(table.element(1), 4); // line 2 at 10: K fits, D (bottom 20) does not
}

// The height of 24 tells the two rules apart. After the line end the next line starts at 5, the
// height of the last s, and ends at 10; after the wrap it starts at 20, the height of L, and would
// end at 25.
TEST_F(AutoLayout, LineEndAdvancesByTheLastCharacterAndAWrapByTheTallest)
{
    area(100, 24);
    FakeText ended;
    ended.add("L", kRed, 20).add("ss\r\ns", kRed, 5);
    refresh(ended);
    EXPECT_EQ(table.element(1), 7); // second line at 5: one page

    area(30, 24);
    FakeText wrapped;
    wrapped.add("L", kRed, 20).add("sss", kRed, 5);
    refresh(wrapped);
    EXPECT_EQ(table.element(1), 4); // third s on a line 20 lower: next page
}

// Each empty line moves down by 3 and not by a font height, so A starts at 6 and ends at 16. One
// dot less sends it, at position 5, to page 2.
TEST_F(AutoLayout, EmptyLinesAtThePageTopAdvanceByTheRowGapOnly)
{
    params.geometry.ygap = 3;
    FakeText t(QStringLiteral("\r\n\r\nA"), attrs(kRed, 10));
    area(100, 16);
    refresh(t);
    EXPECT_EQ(table.element(1), 6);
    area(100, 15);
    refresh(t);
    EXPECT_EQ(table.element(1), 5);
}

// B stops each page from the second on before anything is placed, so the start never moves past 2
// and the walk ends only at the highest page number.
TEST_F(AutoLayout, CharacterTallerThanThePageFitsOnNoPage)
{
    area(100, 20);
    FakeText t;
    t.add("A", kRed, 10).add("B", kRed, 30);
    const LayoutAllResult r = refresh(t);
    EXPECT_EQ(r.end, LayoutAllResult::End::PageBound);
    EXPECT_EQ(r.lastPage, 9999);
    // Samples the table in strides; the last element is checked after the loop, whether or not a
    // stride lands on it.
    for (int i = 1; i <= PageStartTable::kLastLaidOutElement; i += 1111)
        EXPECT_EQ(table.element(i), 2) << i;
    EXPECT_EQ(table.element(PageStartTable::kLastLaidOutElement), 2);
}

struct NeverFitCase {
    double ygap;
    // Printed only when the check of the walk's end fails.
    const char *why;
};

class NeverFits : public AutoLayout, public ::testing::WithParamInterface<NeverFitCase>
{
};

// A coloured character wider than a whole line is tried on every new line; when the lines do
// not move down the page, the page ends before it instead of trying for ever.
TEST_P(NeverFits, WideColouredCharacterEndsThePage)
{
    params.geometry.ygap = GetParam().ygap;
    area(20, 40);
    FakeText t;
    t.add("A", kRed, 10).add("W", kRed, 30);
    const LayoutAllResult r = refresh(t);
    EXPECT_EQ(r.end, LayoutAllResult::End::PageBound) << GetParam().why;
    EXPECT_EQ(table.element(1), 2);
    EXPECT_EQ(table.element(PageStartTable::kLastLaidOutElement), 2);
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 1).drawn, QStringLiteral("A"));
}

// W is 30 high, so a line holding it moves the next one by 30, 0 or -15 dots with these gaps. In
// the last two cases the bottom of the page is never reached, and another condition has to end the
// page.
INSTANTIATE_TEST_SUITE_P(Gaps, NeverFits,
    ::testing::Values(NeverFitCase { 0, "lines move down" }, NeverFitCase { -30, "lines stay" },
        NeverFitCase { -45, "lines move up" }));

// Three pages of one 10-dot character each, then the text ends.
class RefreshAll : public AutoLayout
{
protected:
    void SetUp() override
    {
        // The base creates the canvas, so it has to run before anything here draws.
        AutoLayout::SetUp();
        area(10, 10);
        // The filler is neither 0 nor a position in the text, which lets a test tell an entry left
        // alone from one cleared or renewed.
        for (int i = 0; i < PageStartTable::kFileElements; ++i)
            table.setElement(i, 4242);
    }
    FakeText text { QStringLiteral("ABC"), attrs(kRed, 10) };
};

struct AnswerCase {
    const char *answer;
    int firstNewElement; // the first element the walk renews
};

class StartPage : public RefreshAll, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(StartPage, WalkBeginsAtTheAnsweredPage)
{
    // The true starts of pages 2 and 3, because a walk that begins later than page 1 takes its
    // first position from the table.
    table.setElement(1, 2);
    table.setElement(2, 3);
    const LayoutAllResult r = refresh(text, QString::fromUtf8(GetParam().answer));
    EXPECT_EQ(r.end, LayoutAllResult::End::TextEnd);
    const int first = GetParam().firstNewElement;
    // Entries before the walk's first new one must survive, including the filler in element 0,
    // which a walk from page 1 would set to 1.
    for (int i = 0; i < first; ++i)
        EXPECT_EQ(table.element(i), i == 0 ? 4242 : i + 1) << "element " << i << " kept";
    for (int i = first; i <= 3; ++i)
        EXPECT_EQ(table.element(i), i + 1) << "element " << i;
    expectLaterPagesEmpty(4);
    EXPECT_EQ(table.element(9999), 4242);
}

// Blank answers, 0 and text that is no number all walk from page 1. Answer 2 reads its start from
// element 1 and renews from element 2 on.
INSTANTIATE_TEST_SUITE_P(Answers, StartPage,
    ::testing::Values(AnswerCase { "", 0 }, AnswerCase { "0", 0 }, AnswerCase { "  ", 0 },
        AnswerCase { "1", 0 }, AnswerCase { "abc", 0 }, AnswerCase { "2", 2 },
        AnswerCase { " 2 ", 2 }, AnswerCase { "2.5", 2 }, AnswerCase { "3", 3 }));

// Page 5 has no position to start from, so the walk begins at character 1 but still counts from
// page 5. B therefore opens page 6, in element 5, and the entries of pages 1 to 4 stay.
TEST_F(RefreshAll, StartPageWithoutEntryWalksFromTheTextStart)
{
    table.setElement(4, 0); // page 5 has no start
    refresh(text, QStringLiteral("5"));
    EXPECT_EQ(table.element(0), 4242);
    EXPECT_EQ(table.element(3), 4242);
    EXPECT_EQ(table.element(5), 2); // pages numbered from 5 on
    EXPECT_EQ(table.element(6), 3);
    EXPECT_EQ(table.element(7), 4);
    expectLaterPagesEmpty(8);
}

// The answer is accepted, so the preview is cleared, but there is no later page whose start could
// be recorded and the table stays as it was.
TEST_F(RefreshAll, StartPage9999WalksNothing)
{
    canvas->filledBox(0, 0, 5, 5, kWhite);
    const PageStartTable before = table;
    const LayoutAllResult r = refresh(text, QStringLiteral("9999"));
    EXPECT_EQ(r.end, LayoutAllResult::End::PageBound);
    EXPECT_EQ(r.startpos, 4242);
    EXPECT_TRUE(table == before);
    EXPECT_EQ(countDots(*canvas, kWhite), 0);
}

TEST_F(RefreshAll, StartPageBeyond9999OrNegativeIsRefused)
{
    canvas->filledBox(0, 0, 5, 5, kWhite);
    const PageStartTable before = table;
    // The answer -0.6 is refused although dropping its fraction would give 0, which is accepted as
    // page 1.
    for (const char *answer : { "10000", "-1", "40000", "1e9", "-0.6" }) {
        const LayoutAllResult r = refresh(text, QString::fromUtf8(answer));
        EXPECT_EQ(r.end, LayoutAllResult::End::Refused) << answer;
        EXPECT_FALSE(r.startpos.has_value());
        EXPECT_TRUE(table == before) << answer;
        // The box includes both corners, 6 by 6 dots. All 36 remain because a refusal comes before
        // the preview is cleared.
        EXPECT_EQ(countDots(*canvas, kWhite), 36) << answer;
    }
}

TEST_F(RefreshAll, EscStopsAtTheNextCharacterAndKeepsLaterEntries)
{
    // Three tests a page: its character, the next one moving to a second line, and that one
    // no longer fitting; the seventh comes before page 3's character.
    int calls = 0;
    int pumps = 0;
    testing_support::FakeServices window;
    window.onPump = [&] { ++pumps; };
    // Says yes on the seventh call only, so the walk has to act on the first yes it gets.
    window.onStopRequested = [&] { return ++calls == 7; };
    LayoutAllHooks hooks;
    hooks.window = &window;
    hooks.pumpEvents = true;
    hooks.pumpSliceMs = 0; // events before every character
    const LayoutAllResult r = refresh(text, QStringLiteral(""), hooks);
    EXPECT_EQ(r.end, LayoutAllResult::End::Stopped);
    EXPECT_FALSE(r.startpos.has_value());
    EXPECT_EQ(r.lastPage, 3);
    EXPECT_EQ(pumps, 7);
    EXPECT_EQ(table.element(0), 1);
    EXPECT_EQ(table.element(1), 2);
    // Written when page 2 was finished. Page 3 was cut short, so element 3 keeps its old value and
    // the entries after it are not cleared.
    EXPECT_EQ(table.element(2), 3);
    EXPECT_EQ(table.element(3), 4242);
    EXPECT_EQ(table.element(100), 4242);
}

TEST_F(RefreshAll, WalkIsBusyWhileItLetsEventsRun)
{
    WalkBusy busy;
    int busyPumps = 0;
    testing_support::FakeServices window;
    // Adds 1 only while the flag is set, so events let through outside the busy time would make
    // the total too small.
    window.onPump = [&] { busyPumps += busy.busy(); };
    LayoutAllHooks hooks;
    hooks.window = &window;
    hooks.pumpEvents = true;
    hooks.pumpSliceMs = 0;
    hooks.busy = &busy;
    refresh(text, QStringLiteral("1"), hooks);
    EXPECT_EQ(busyPumps, 8); // three on pages 1 and 2, one for C, one at the end
    EXPECT_FALSE(busy.busy());
}

// Two lines fit on page 1. The origin of 10 on page 2 leaves room for one, and the later pages
// keep that origin, so the starts run 1, 3, 4, 5, 6 and then 7, the text end.
TEST_F(AutoLayout, EveryPageIsWalkedWithItsOwnRecord)
{
    area(10, 20);
    geometry[1] = { "0", "0", "0", "0" };
    geometry[2] = { "0", "10", "0", "0" }; // one line fewer
    FakeText t(QStringLiteral("AAAAAA"), attrs(kRed, 10));
    refresh(t);
    EXPECT_EQ(table.element(1), 3);
    EXPECT_EQ(table.element(2), 4);
    // Page 3 has no record: page 2's origin stays in force.
    EXPECT_EQ(table.element(3), 5);
    EXPECT_EQ(table.element(4), 6);
    EXPECT_EQ(table.element(5), 7);
}

TEST_F(AutoLayout, LayingOutOnePageRenewsTheNextEntry)
{
    area(10, 10);
    FakeText t(QStringLiteral("ABC"), attrs(kRed, 10));
    table.setElement(0, 55);
    table.setElement(1, 2);
    table.setElement(2, 99);
    LayoutPageResult r = layoutPage(t, *canvas, params, table, records(), 1, 2);
    EXPECT_EQ(table.element(0), 1); // page 1 always starts at 1
    EXPECT_EQ(table.element(1), 2);
    EXPECT_EQ(table.element(2), 99); // only the next page's entry is renewed
    // Comes from the entry of page 2, the last argument, and not from page 1, which was laid out.
    EXPECT_EQ(r.startpos, 2);

    // Page 0 is taken as page 1.
    r = layoutPage(t, *canvas, params, table, records(), 0, 1);
    EXPECT_EQ(r.page, 1);
}

TEST_F(AutoLayout, LayingOutTheEmptyPageAfterTheLastRecordsTheTextEnd)
{
    area(100, 50);
    FakeText t(QStringLiteral("ABC"), attrs(kRed, 10));
    refresh(t);
    // A stale entry behind the text end, which laying out the empty page 2 has to clear.
    table.setElement(3, 17);
    const LayoutPageResult r = layoutPage(t, *canvas, params, table, records(), 2, 1);
    EXPECT_EQ(table.element(1), 4);
    EXPECT_EQ(table.element(2), 4);
    expectLaterPagesEmpty(3);
    EXPECT_EQ(r.startpos, 1); // the scroll bar's page
}

// The table is empty, so page 3 has start 0: nothing is drawn, but the old preview must still go.
// Start 0 given to drawAutoPage does the same, unlike drawPage, which takes it as 1.
TEST_F(AutoLayout, PageWithoutEntryIsOnlyCleared)
{
    canvas->filledBox(0, 0, 5, 5, kWhite);
    FakeText t(QStringLiteral("ABC"), attrs(kRed, 10));
    const LayoutPageResult r = layoutPage(t, *canvas, params, table, records(), 3, 3);
    EXPECT_EQ(r.startpos, 0);
    EXPECT_EQ(countDots(*canvas, kWhite), 0);
    canvas->filledBox(0, 0, 5, 5, kWhite);
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 0).drawn, QString());
    EXPECT_EQ(countDots(*canvas, kWhite), 0);
}

TEST_F(AutoLayout, DrawnTextLeavesOutLineEndsAndTheSelectionOnTheLastCharacterExamined)
{
    area(100, 20);
    FakeText t(QStringLiteral("AB\r\nCD\r\nEF"), attrs(kRed, 10));
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 1).drawn, QStringLiteral("ABCD"));
    // The selection counts from 0, so E at position 9 is selected as 8 with length 1.
    EXPECT_EQ(t.selection, std::make_pair(8, 1)); // E, which no longer fits
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 9).drawn, QStringLiteral("EF"));
    EXPECT_EQ(t.selection, std::make_pair(9, 1));
}

// A walk that lets no event run draws only its last page; what it leaves must be what a walk
// drawing every page leaves.
TEST(AutoLayoutDrawing, WalkWithoutEventsLeavesTheSamePreview)
{
    if (!faceInstalled(kFace))
        GTEST_SKIP() << "no stand-in for " << kFace.toStdString() << " is installed";
    FakeText t;
    t.add("HHH", kRed, 8).add("H\r\nH", kGreen, 10).add("HHHHHHHH", kBlue, 6).add("HH", kRed, 12);
    auto quiet = fixedCanvas(64, 48, 2, 2);
    auto live = fixedCanvas(64, 48, 2, 2);
    DrawParams params;
    params.area = { 64, 48 };
    params.geometry = { 1, 2, 1, 1 };
    PageStartTable a, b;
    layoutAll(t, *quiet, params, a, {}, std::nullopt, 1);
    testing_support::FakeServices window;
    LayoutAllHooks hooks;
    hooks.window = &window;
    hooks.pumpEvents = true;
    layoutAll(t, *live, params, b, {}, std::nullopt, 1, hooks);
    EXPECT_TRUE(a == b);
    // With a single page both walks would draw the same thing anyway and the comparison would show
    // nothing.
    EXPECT_GT(a.element(2), 0); // more than one page was walked
    EXPECT_EQ(quiet->image(), live->image());
    // Two blank pictures would be equal too, so the last page must have left some dots.
    EXPECT_GT(countDots(*quiet, kRed), 0);
    EXPECT_TRUE(quiet->font() == live->font());
    EXPECT_EQ(quiet->foreColour(), live->foreColour());
}

TEST(AutoLayoutDrawing, CharactersOfALineShareTheirTopEdge)
{
    if (!faceInstalled(kFace))
        GTEST_SKIP() << "no stand-in for " << kFace.toStdString() << " is installed";
    auto canvas = fixedCanvas(200, 100, 2, 2);
    DrawParams params;
    params.area = { 200, 100 };
    params.geometry = { 0, 3, 2, 0 };
    FakeText t;
    t.add("H", kRed, 8).add("H", kGreen, 8);
    drawAutoPage(t, *canvas, params, 1);
    // Measured before the next drawing, which clears the canvas.
    const QRect r = dotsOf(*canvas, kRed), g = dotsOf(*canvas, kGreen);
    FakeText alone(QStringLiteral("H"), attrs(kRed, 8));
    params.geometry = { 0, 0, 0, 0 };
    drawAutoPage(alone, *canvas, params, 1);
    // The place of the dots inside a cell depends on the installed face, so the expected places
    // are given as shifts of a plain drawing.
    const QRect plain = dotsOf(*canvas, kRed);
    EXPECT_EQ(r, plain.translated(2, 3)); // gap before the first character, top at Y origin
    // Gap 2, then the first cell of 8 points at 2 dots each, then gap 2 again.
    EXPECT_EQ(g, plain.translated(2 + 16 + 2, 3));
}

} // namespace
