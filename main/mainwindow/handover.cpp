#include "core/exchange/author_handover.h"
#include "core/transfer/sender.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/mainwindow/send_host.h"

namespace
{

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The hand-over waits for the watcher's reply inside this handler, letting events run. It is
// refused under a send or the page walk: those would stand still, the line held, until the
// reply came.
void Form1::CSDFWQ_Click()
{
    if (m_linkGuard.busy()) {
        forms::beep(transfer::refuseBusy(*m_services).beeps);
        return;
    }
    if (walkBusy())
        return;
    if (forms::msgBox(text(exchange::kHandOverQuestion), forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;

    // Only the file that is open now is reopened: a text whose record could not be read keeps
    // its page controls away from the file, as READPLAY left it.
    QString openSettings;
    exchange::PageSettingsAccess pages;
    pages.closePageSettings = [this, &openSettings] {
        openSettings = desk.setFile.path();
        desk.setFile.close();
    };
    pages.reopenPageSettings = [this, &openSettings] {
        if (!openSettings.isEmpty() && !m_ended)
            desk.setFile.open(openSettings);
    };
    stop_flag = 0;
    exchange::handOver(PPATH, session.sharepath, m_handOverState, *m_services, pages);
}

void Form1::YSWLLJ_Click()
{
    const auto folder = exchange::shareFolderAnswer(forms::inputBox(
        text(exchange::kSharePrompt), text(exchange::kShareTitle), session.sharepath));
    if (!folder)
        return;
    session.sharepath = *folder;
    FWQ.setText(session.sharepath);
    // Taken as typed all the same: the play file keeps it, and the folder may be mounted later.
    const QString problem = exchange::shareFolderProblemText(session.sharepath, PPATH);
    if (!problem.isEmpty())
        setStatus(problem);
}
