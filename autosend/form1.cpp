/*
 * Connects one run of the sender to its surroundings, with or without a window, and turns its
 * result into the exit code. Constructing the window sends nothing; the whole run happens inside
 * Form_Load.
 */
#include "autosend/form1.h"

#include "autosend/texts.h"
#include "forms/dialogs.h"
#include "forms/events.h"

#include <QCloseEvent>

namespace
{

int exitCode(const autosend::AutoSender::Result &result)
{
    // A transfer that went out still exits with 1 when its status file could not be written.
    return result.end == autosend::AutoSender::End::Sent && result.statusFileWritten ? 0 : 1;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , m_services(
          Timer1, [this](const QString &text) { Text1.setText(text); }, true)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(autosend::texts::designCaption);
    Text1.move(8, 8, 480, 24);
    resize(496, 40);
    Timer1.setInterval(300);

    m_run = std::make_unique<autosend::AutoSender>(
        MSComm1, m_services, [this](const QString &text) { setWindowTitle(text); });
}

int Form1::Form_Load()
{
    return exitCode(m_run->Form_Load());
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void Form1::Form_Unload()
{
    forms::setQuitting();
}

int runWithoutWindow()
{
    forms::FormTimer timer(nullptr, QStringLiteral("Timer1"));
    serial::PosixSerialPort port;
    // With no status callback the texts go to standard output alone.
    autosend::RunServices services(timer, nullptr, false);
    autosend::AutoSender run(port, services);
    return exitCode(run.Form_Load());
}
