// The event wait sleeps between events: a wait that nothing ends for a while asks its
// condition once per event, not in a loop.
#include "core/layout/page_text.h"
#include "core/timing/sync_play.h"
#include "forms/events.h"
#include "forms/eventwait.h"
#include "tests/support/print_qstring.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace
{

TEST(EventWait, SleepsUntilAnEventEndsIt)
{
    bool done = false;
    int asked = 0;
    QTimer::singleShot(300, [&] { done = true; });
    EXPECT_TRUE(forms::waitUntil([&] {
        ++asked;
        return done;
    }));
    // A spinning loop asks hundreds of thousands of times in 300 ms; a sleeping one a handful.
    EXPECT_LT(asked, 20);
}

TEST(EventWait, ConditionThatHoldsDoesNotWait)
{
    int asked = 0;
    EXPECT_TRUE(forms::waitUntil([&] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(asked, 1);
}

TEST(EventWait, EndsWhenTheProgramQuits)
{
    QTimer::singleShot(10, [] { forms::setQuitting(true); });
    EXPECT_FALSE(forms::waitUntil([] { return false; }));
    forms::setQuitting(false);
}

class TextOf : public layout::PageText
{
public:
    explicit TextOf(QString t)
        : m_t(std::move(t))
    {
    }
    int length() const override { return int(m_t.size()); }
    QChar charAt(int pos) const override
    {
        return pos >= 1 && pos <= m_t.size() ? m_t.at(pos - 1) : QChar();
    }
    richtext::CharAttributes attributesAt(int) const override { return {}; }
    void select(int, int) override { }

private:
    QString m_t;
};

TEST(ManualPageCharacters, PageUpToItsSeparatorWithoutLineEnds)
{
    const TextOf text(QStringLiteral("AB\r\nC\r\n\r\n中文\r\nD\r\n\r\n\r\nE"));
    struct Case {
        int start;
        const char *expected;
    } cases[] = {
        { 1, "ABC" },
        { 0, "ABC" }, // the walk's 0 is the start of the text
        { 10, "中文D" },
        { 19, "E" }, // a line end at the start of a page is no separator of its own
        { 21, "E" },
        { 30, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::manualPageCharacters(text, c.start), QString::fromUtf8(c.expected))
            << c.start;
}

} // namespace
