// The settings window as a whole: the send delays and the estimate, saving, the 300 ms wait,
// the main window's menus that open it and the access code of the timing download.
#include "core/blocks/delay_estimate.h"
#include "core/ctables/ctables_texts.h"
#include "core/ctables/table_file.h"
#include "core/files/programfolder.h"
#include "forms/dialogs.h"
#include "forms/timer_services.h"
#include "main/settings/form2.h"

#include <QProcessEnvironment>

namespace
{

const QString kAccessPrompt = QStringLiteral("輸入******: ");
const QString kAccessDefault = QStringLiteral("******");

// A table's frame names the file it holds after its caption.
QString inParentheses(const QString &file)
{
    return QLatin1Char('(') + file + QLatin1Char(')');
}

} // namespace

// The code comes from the environment where an installer has set one; the one the operators
// have always been given holds otherwise.
QString Form2::timingAccessCode()
{
    const QString set = qEnvironmentVariable("KESTORA_TIMING_CODE");
    return set.isEmpty() ? QStringLiteral("PLUMAR") : set;
}

frame::Link Form2::link(bool forcePreamble) const
{
    return m_session.link.controllerLink(m_main.programFolder(), m_portNumber, forcePreamble);
}

// The pause after the address byte runs on the main window's timer, as its own senders' do,
// so that the main window's "退出等待" ends it too.
frame::Wait Form2::paritySwitchWait()
{
    return [this](int) { m_main.ys100(); };
}

void Form2::sound(const transfer::SendResult &result)
{
    forms::beep(result.beeps);
}

void Form2::Timer1_Timer()
{
    Timer1.setEnabled(false);
}

void Form2::ys300ms()
{
    Timer1.wait(300);
}

void Form2::Command22_Click()
{
    hide();
}

void Form2::Command24_Click()
{
    m_main.endTimerWait();
}

void Form2::Command28_Click()
{
    const session::Sign &sign = m_session.sign;
    if (const auto csys
        = blocks::delayEstimate(sign.boardType, sign.scrlen, sign.scrwid, m_session.link.DRUX()))
        CSYS.setText(*csys);
}

void Form2::Command30_Click()
{
    m_main.saveSettings();
}

void Form2::Command32_Click()
{
    m_main.saveSettings();
}

// A table file of the program folder into its box, one CR LF after every line; the box keeps
// its text when there is no such file or it cannot be read.
void Form2::loadTableInto(forms::TextBox &target, const QString &fileName)
{
    const auto path = files::findFileNoCase(m_main.programFolder(), fileName);
    if (!path)
        return;
    if (const auto text = ctables::loadTableFile(*path))
        target.setText(*text);
}

void Form2::showBehind()
{
    if (isVisible())
        return;
    // Told while the window goes onto the screen, the window system neither gives it the focus
    // nor puts it over the active window; shown later by a menu, it takes the focus as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Form2::showSegmentTable(Focus focus)
{
    if (focus == Focus::Take)
        showWindow();
    else
        showBehind();
    Frame4.setVisible(true);
    Frame4.setEnabled(true);
    Frame4.setCaption(Frame4.caption() + inParentheses(texts::segmentFile));
    loadTableInto(FD, texts::segmentFile);
}

void Form2::openFromSegmentMenu(Focus focus)
{
    setPortNumber(m_session.link.portNumber);
    m_main.SETFORM2();
    showSegmentTable(focus);
}

void Form2::openFromPcTimingMenu()
{
    setPortNumber(m_session.link.portNumber);
    m_main.SETFORM2();
    Frame3.setVisible(true);
    Frame3.setEnabled(true);
    showWindow();
    Frame3.setCaption(Frame3.caption() + inParentheses(texts::timingDefaultFile));
    loadTableInto(TIMING, texts::timingDefaultFile);
}

void Form2::openFromTimingMenu()
{
    setPortNumber(m_session.link.portNumber);
    m_main.SETFORM2();
    Frame1.setEnabled(true);
    showWindow();
    m_main.enableTimingMenu();
    loadTableInto(DS, texts::timingFile);
    Frame1.setCaption(Frame1.caption() + inParentheses(texts::timingFile));
}

void Form2::openFromDigitCodeMenu()
{
    setPortNumber(m_session.link.portNumber);
    m_main.SETFORM2();
    showWindow();
    Frame2.setVisible(true);
    Text1.setVisible(true);
    Frame4.setVisible(true);
    Frame4.setEnabled(true);
}

void Form2::askTimingAccessCode()
{
    const QString answer = forms::dialogs().inputBox(kAccessPrompt, QString(), kAccessDefault);
    if (answer != timingAccessCode())
        return;
    m_main.setTimingTableOffered(!m_session.options.timingTableOffered);
}
