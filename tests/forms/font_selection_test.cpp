#include "forms/fontselection.h"
#include "forms/scripteddialogs.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using forms::FontChoice;
using forms::ScriptedDialogs;
using richtext::SelectionAttributes;

// A selection where each attribute has one value, none of them equal to a marker for mixed values
// (colour 1, face "@System", size 0), so changing it raises no question. Tests reset single
// attributes to make them mixed.
SelectionAttributes uniform()
{
    SelectionAttributes s;
    s.colour = 255;
    s.fontName = QStringLiteral("新細明體");
    s.size = 12;
    s.bold = false;
    s.italic = false;
    s.underline = false;
    s.strikeThrough = false;
    return s;
}

struct FontSelection : ::testing::Test {
    ScriptedDialogs scripted;
    forms::ScopedDialogs installed { scripted };
    void SetUp() override
    {
        // A dialog the test did not script becomes a test failure naming what was asked.
        scripted.setOnUnexpected([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    }
    // The dialog's answer: what it was filled with, changed by `edit`.
    template <typename Edit> void answer(const SelectionAttributes &selection, Edit edit)
    {
        FontChoice f;
        // The fallbacks here must equal the markers that chooseSelectionFont itself puts into the
        // dialog, which the first test pins down. An edit that leaves a mixed field alone then
        // hands back the marker, and that counts as no change.
        f.color = selection.colour ? uint32_t(*selection.colour) : 1;
        f.name = selection.fontName.value_or(QStringLiteral("@System"));
        f.size = selection.size.value_or(0);
        f.bold = selection.bold.value_or(false);
        f.italic = selection.italic.value_or(false);
        f.underline = selection.underline.value_or(false);
        f.strikethrough = selection.strikeThrough.value_or(false);
        edit(f);
        scripted.answerFont(f);
    }
    // The prompts of the message boxes in the order they were asked. The font dialog is recorded
    // in the same list, so it is filtered out by kind.
    QStringList questions() const
    {
        QStringList q;
        for (const auto &asked : scripted.asked())
            if (asked.kind == ScriptedDialogs::Kind::Message)
                q << asked.prompt;
        return q;
    }
};

TEST_F(FontSelection, TheDialogStartsFromTheSelectionWithMarkersForMixedValues)
{
    SelectionAttributes mixed = uniform();
    mixed.colour.reset();
    mixed.fontName.reset();
    mixed.size.reset();
    mixed.bold.reset();
    mixed.underline = true;
    // Cancelling is enough here, since the test looks at how the dialog was filled and not at an
    // answer.
    scripted.cancelFont();
    EXPECT_EQ(forms::chooseSelectionFont(mixed), SelectionAttributes());
    // One request means the font dialog alone was shown. It is an ASSERT because at(0) below needs
    // that element.
    ASSERT_EQ(scripted.asked().size(), 1);
    const FontChoice &filled = scripted.asked().at(0).font;
    EXPECT_EQ(filled.color, 1u);
    EXPECT_EQ(filled.name, QStringLiteral("@System"));
    EXPECT_EQ(filled.size, 0);
    // A style has no marker: mixed bold is shown as plain false, while the uniform underline keeps
    // its true.
    EXPECT_FALSE(filled.bold);
    EXPECT_TRUE(filled.underline);
}

TEST_F(FontSelection, OnlyWhatChangedIsApplied)
{
    const SelectionAttributes sel = uniform();
    const struct {
        const char *what;
        // Each lambda has a type of its own; std::function gives the rows of the table one common
        // type.
        std::function<void(FontChoice &)> edit;
        std::function<void(SelectionAttributes &)> expected;
    } cases[] = {
        { "nothing", [](FontChoice &) {}, [](SelectionAttributes &) {} },
        { "size only", [](FontChoice &f) { f.size = 16; },
            [](SelectionAttributes &e) { e.size = 16; } },
        { "colour", [](FontChoice &f) { f.color = 65280; },
            [](SelectionAttributes &e) { e.colour = 65280; } },
        { "face differing only in case", [](FontChoice &f) { f.name = QStringLiteral("arial"); },
            [](SelectionAttributes &e) { e.fontName = QStringLiteral("arial"); } },
        { "all four styles",
            [](FontChoice &f) { f.bold = f.italic = f.underline = f.strikethrough = true; },
            [](SelectionAttributes &e) {
                e.bold = e.italic = e.underline = e.strikeThrough = true;
            } },
    };
    for (const auto &c : cases) {
        // Drops the requests of the case before, so that questions() sees this case only.
        scripted.clear();
        answer(sel, c.edit);
        // Starts with nothing set, so an attribute that the case does not name must come back
        // unset. For "size only" the result holds size 16 and no colour, face or style.
        SelectionAttributes expected;
        c.expected(expected);
        EXPECT_EQ(forms::chooseSelectionFont(sel), expected) << c.what;
        EXPECT_TRUE(questions().isEmpty()) << c.what;
    }
}

TEST_F(FontSelection, AMixedAttributeChangesOnlyAfterYes)
{
    // Each row mixes one attribute, edits the dialog and answers one question. In the first row
    // the dialog shows colour 1 and gets 65535, which raises the colour question; No drops the
    // colour, yet size 12 to 20 and bold false to true still apply. The last two rows have a
    // uniform value that equals a marker, colour 1 or face "@System", and changing it is asked
    // about just as for a mixed one.
    const struct {
        const char *what;
        std::function<void(SelectionAttributes &)> mix;
        std::function<void(FontChoice &)> edit;
        bool yes;
        QString question;
        std::function<void(SelectionAttributes &)> expected;
    } cases[] = {
        { "two colours, No: the size change still applies",
            [](SelectionAttributes &s) { s.colour.reset(); },
            [](FontChoice &f) {
                f.color = 65535;
                f.size = 20;
                f.bold = true;
            },
            false, forms::kMixedColourQuestion,
            [](SelectionAttributes &e) {
                e.size = 20;
                e.bold = true;
            } },
        { "two colours, Yes", [](SelectionAttributes &s) { s.colour.reset(); },
            [](FontChoice &f) { f.color = 65535; }, true, forms::kMixedColourQuestion,
            [](SelectionAttributes &e) { e.colour = 65535; } },
        { "two fonts, Yes", [](SelectionAttributes &s) { s.fontName.reset(); },
            [](FontChoice &f) { f.name = QStringLiteral("標楷體"); }, true,
            forms::kMixedFaceQuestion,
            [](SelectionAttributes &e) { e.fontName = QStringLiteral("標楷體"); } },
        { "two fonts, No", [](SelectionAttributes &s) { s.fontName.reset(); },
            [](FontChoice &f) { f.name = QStringLiteral("標楷體"); }, false,
            forms::kMixedFaceQuestion, [](SelectionAttributes &) {} },
        { "mixed sizes", [](SelectionAttributes &s) { s.size.reset(); },
            [](FontChoice &f) { f.size = 9; }, true, forms::kMixedSizeQuestion,
            [](SelectionAttributes &e) { e.size = 9; } },
        { "one colour that is the marker", [](SelectionAttributes &s) { s.colour = 1; },
            [](FontChoice &f) { f.color = 255; }, true, forms::kMixedColourQuestion,
            [](SelectionAttributes &e) { e.colour = 255; } },
        { "one face named like the marker",
            [](SelectionAttributes &s) { s.fontName = QStringLiteral("@System"); },
            [](FontChoice &f) { f.name = QStringLiteral("Arial"); }, false,
            forms::kMixedFaceQuestion, [](SelectionAttributes &) {} },
    };
    for (const auto &c : cases) {
        scripted.clear();
        SelectionAttributes sel = uniform();
        c.mix(sel);
        // Has to follow the mixing, because answer() derives the unedited dialog fields from the
        // selection it is given.
        answer(sel, c.edit);
        if (c.yes)
            scripted.answerYes();
        else
            scripted.answerNo();
        SelectionAttributes expected;
        c.expected(expected);
        EXPECT_EQ(forms::chooseSelectionFont(sel), expected) << c.what;
        EXPECT_EQ(questions(), QStringList { c.question }) << c.what;
        // Nothing left over shows that the scripted Yes or No was really used.
        EXPECT_EQ(scripted.pendingAnswers(), 0) << c.what;
    }
}

TEST_F(FontSelection, AllThreeQuestionsInOrderAndAMixedStyleNeedsNone)
{
    // A default selection has no attribute set, so colour, face, size and the styles all count as
    // mixed.
    SelectionAttributes sel;
    sel.bold = std::nullopt;
    answer(sel, [](FontChoice &f) {
        f.color = 255;
        f.name = QStringLiteral("宋体");
        f.size = 24;
    });
    // The replies are matched to the questions by order: No for the colour, Yes for the face, No
    // for the size. Only the face is left in the expected result.
    scripted.answerNo();
    scripted.answerYes();
    scripted.answerNo();
    SelectionAttributes expected;
    expected.fontName = QStringLiteral("宋体");
    EXPECT_EQ(forms::chooseSelectionFont(sel), expected);
    EXPECT_EQ(questions(),
        (QStringList {
            forms::kMixedColourQuestion, forms::kMixedFaceQuestion, forms::kMixedSizeQuestion }));
    for (const auto &asked : scripted.asked())
        EXPECT_TRUE(asked.title.isEmpty()) << "the program's title";

    scripted.clear();
    answer(sel, [](FontChoice &) {});
    EXPECT_EQ(forms::chooseSelectionFont(sel), SelectionAttributes())
        << "a part-bold selection left alone";
    scripted.clear();
    // The dialog showed false for the mixed bold, so true is a change. It applies without a
    // question, which is why no reply is scripted.
    answer(sel, [](FontChoice &f) { f.bold = true; });
    SelectionAttributes bold;
    bold.bold = true;
    EXPECT_EQ(forms::chooseSelectionFont(sel), bold);
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(FontSelection, CancelChangesNothing)
{
    SelectionAttributes sel = uniform();
    // Even with a mixed colour, cancelling ends the call before a question is asked.
    sel.colour.reset();
    scripted.cancelFont();
    EXPECT_EQ(forms::chooseSelectionFont(sel), SelectionAttributes());
    EXPECT_TRUE(questions().isEmpty());
}

} // namespace
