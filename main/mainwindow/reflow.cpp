/*
 * Breaks the editor's text anew into lines and pages of a size the operator confirms. The first
 * character's font, printed on the preview canvas, yields the suggested sizes; the answers go to
 * reflowText, whose result replaces the whole editor text. The pages are then drawn again before
 * the operator chooses between the new text and the saved copy.
 */
#include "core/reflow/reflow.h"
#include "core/lang/numbers.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/mainwindow/form1.h"

namespace
{

// The editor's first character's colour, face and size, which the re-flowed text takes.
richtext::SelectionAttributes firstCharacterLook(const richtext::CharAttributes &a)
{
    // Bold, italic, underline and strikethrough are not carried over, although the measuring
    // letter uses them.
    richtext::SelectionAttributes look;
    look.colour = a.colour;
    look.fontName = a.fontName;
    look.size = a.size;
    return look;
}

} // namespace

// The old text goes to TMP.RTF first; without that copy the command touches nothing, since
// its last question offers the copy back.
void Form1::WBPB_Click()
{
    if (walkBusy())
        return;
    const richtext::SaveResult backup = Rich1.doc().saveRtf(PPATH + reflow::kBackupFile);
    if (!backup.ok) {
        setStatus(reflow::kNotReflowed + backup.error);
        return;
    }
    Canvas &canvas = Picture1.canvas();
    canvas.cls();
    const richtext::CharAttributes first = Rich1.doc().attributesAt(1);
    canvas.setForeColour(first.colour);
    canvas.setFontName(first.fontName);
    canvas.setFontSize(first.size);
    canvas.setFontBold(first.bold);
    canvas.setFontItalic(first.italic);
    canvas.setFontStrikethrough(first.strikeThrough);
    canvas.setFontUnderline(first.underline);
    canvas.setCurrentX(canvas.currentX() + lang::val(xxx.text()));
    const QString letter = QStringLiteral("A");
    canvas.print(letter);
    Picture1.refresh();
    const int lineDefault
        = reflow::defaultCount(lang::val(session.sign.TextLEN), canvas.textWidth(letter));
    int pageDefault
        = reflow::defaultCount(lang::val(session.sign.TextWID), canvas.textHeight(letter));
    // The check on pageLines below refuses 0, so at least one line is suggested.
    if (pageDefault == 0)
        pageDefault = 1;

    reflow::Params params;
    params.lineBytes = lang::val(
        forms::inputBox(reflow::kLineBytesPrompt, reflow::kTitle, lang::str(lineDefault)));
    // An answer of 1 ends the command and 2 goes on; the editor's text is still unchanged here,
    // but the preview has already been cleared.
    if (params.lineBytes < 2)
        return;
    params.pageLines = lang::val(
        forms::inputBox(reflow::kPageLinesPrompt, reflow::kTitle, lang::str(pageDefault)));
    if (params.pageLines < 1)
        return;
    params.join = forms::msgBox(reflow::kJoinQuestion, forms::MessageButtons::YesNo)
        == forms::MessageAnswer::Yes;
    forms::pump();
    // Events handled by pump can end the program, and the text must not be touched after that.
    if (m_ended)
        return;

    // Read the look before setText replaces the characters it comes from.
    const richtext::SelectionAttributes look = firstCharacterLook(Rich1.doc().attributesAt(1));
    const reflow::Result result = reflow::reflowText(PPATH, Rich1.text(), params);
    if (!result.ok) {
        setStatus(reflow::kNotReflowed + result.error);
        return;
    }
    Rich1.setText(result.text);
    // The attributes apply to a selection, so the whole new text is selected first.
    Rich1.doc().setSelection(0, Rich1.doc().length());
    Rich1.doc().setSelectionAttributes(look);

    MNUPXS_Click();
    drawManualPage(VScroll2.value());
    if (forms::msgBox(reflow::kKeepQuestion, forms::MessageButtons::YesNo)
        == forms::MessageAnswer::No)
        Rich1.doc().loadFile(PPATH + reflow::kBackupFile);
}
