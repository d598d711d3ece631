/*
 * Serves menu items that change layout options, show help and start other programs. The option
 * handlers change the session's value first and then call SAVEPLAY1 and SAVEPLAY, so that the play
 * file is written with the new choice. The editors and calculators are separate programs started
 * from the program's folder, either directly or through a helper that reports a failed start in
 * the status line.
 */
#include "core/help/help_texts.h"
#include "core/help/option_values.h"
#include "forms/dialogs.h"
#include "forms/process.h"
#include "main/mainwindow/form1.h"

// The automatic layout takes the new values from its next run on.
void Form1::ADD1D_Click()
{
    session::Options &o = session.options;
    const help::ExtraDots current = help::extraDotsBeforeAsking({ o.add_x.text(), o.add_y.text() });
    // The adjusted values go into the session before the question, so they stay there when the
    // operator cancels, but only an accepted answer is saved.
    o.add_x = current.x;
    o.add_y = current.y;
    const std::optional<help::ExtraDots> answer = help::extraDotsFromAnswer(forms::inputBox(
        texts::extraDotsPrompt, texts::extraDotsTitle, help::extraDotsDefaultAnswer(current)));
    if (!answer)
        return;
    o.add_x = answer->x;
    o.add_y = answer->y;
    ADD1D.setCaption(help::extraDotsCaption(*answer));
    SAVEPLAY1();
    SAVEPLAY();
}

void Form1::BZRGB_Click()
{
    session::Thresholds &t = session.thresholds;
    // Nothing is written to the thresholds before an answer is accepted, so a cancelled question
    // leaves all three colours as they were.
    const help::MinColours current { t.min_r.text(), t.min_g.text(), t.min_b.text() };
    const std::optional<help::MinColours> answer
        = help::minColoursFromAnswer(forms::inputBox(texts::minColourPrompt, texts::minColourTitle,
                                         help::minColoursDefaultAnswer(current)),
            current);
    if (!answer)
        return;
    t.min_r = answer->r;
    t.min_g = answer->g;
    t.min_b = answer->b;
    SAVEPLAY1();
    SAVEPLAY();
}

// The item stays hidden; only the play file ticks it.
void Form1::ZDQD_Click()
{
    session.options.autoConnect = !session.options.autoConnect;
    // The tick is set from the option and not flipped by itself, so the two cannot drift apart.
    ZDQD.setChecked(session.options.autoConnect);
    SAVEPLAY1();
    SAVEPLAY();
}

void Form1::HELPED_Click()
{
    forms::msgBox(
        texts::helpBoxText(texts::helpLines1), forms::MessageButtons::Ok, texts::helpTitle1);
    forms::msgBox(
        texts::helpBoxText(texts::helpLines2), forms::MessageButtons::Ok, texts::helpTitle2);
}

// The picture editors' starts are not checked: the menu says which system each one is for.
void Form1::mnuetu_Click()
{
    forms::startOutsideTool(forms::OutsideTool::PictureEditor, texts::paintOldCommand, PPATH);
}

void Form1::HT2000_Click()
{
    forms::startOutsideTool(forms::OutsideTool::PictureEditor, texts::paintCommand, PPATH);
}

namespace
{

// A successful start leaves the status line alone; a failed one puts a text made from the command
// line there.
void startReported(Form1 &w, forms::OutsideTool tool, const QString &commandLine)
{
    if (!forms::startOutsideTool(tool, commandLine, w.programFolder()).ok)
        w.setStatus(forms::startFailureText(commandLine));
}

} // namespace

void Form1::MNURTF_Click()
{
    startReported(*this, forms::OutsideTool::RichTextEditor, texts::writeCommand);
}

void Form1::mnuetxt_Click()
{
    startReported(*this, forms::OutsideTool::TextEditor, texts::notepadCommand);
}

void Form1::JSQ_Click()
{
    startReported(*this, forms::OutsideTool::Calculator, texts::calcCommand);
}

void Form1::JSMS_Click()
{
    startReported(*this, forms::OutsideTool::CapacityCalculator, texts::druxCommand);
}
