#include "core/lang/numbers.h"
#include "core/texts.h"
#include "core/transfer/link_menus.h"
#include "core/transfer/sender.h"
#include "forms/dialogs.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/send_host.h"

// The port menus change the port the line runs on: while a sender holds it they refuse, so
// the sender closes the port it opened.
bool Form1::refuseWhileLinkBusy()
{
    if (!m_linkGuard.busy())
        return false;
    forms::beep(transfer::refuseBusy(*m_services).beeps);
    return true;
}

void Form1::showPortChoice()
{
    forms::MenuItem *items[] = { &TXK1, &TXK2, &TXK3, &TXK4, &txk5 };
    const int checked = linkmenu::checkedComItem(session.link.portNumber);
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(checked == i + 1);
    txk6.setCaption(linkmenu::otherPortCaption(txk6.caption(), session.link.portNumber));
    settingsWindow().setPortNumber(session.link.portNumber);
    SHOWCAPTION();
}

void Form1::choosePort(int n)
{
    if (refuseWhileLinkBusy())
        return;
    const linkmenu::PortChoice choice = linkmenu::comPort(n);
    session.link.portNumber = choice.port;
    session.link.COMK = choice.comk;
    showPortChoice();
}

void Form1::txk6_Click()
{
    if (refuseWhileLinkBusy())
        return;
    const linkmenu::PortAnswer answer = linkmenu::portAnswer(
        forms::inputBox(texts::portPrompt, texts::portTitle, texts::portDefault));
    switch (answer.kind) {
    case linkmenu::PortAnswer::Kind::Empty:
        return;
    case linkmenu::PortAnswer::Kind::Refused:
        setStatus(texts::portRefused);
        return;
    case linkmenu::PortAnswer::Kind::Port:
        session.link.portNumber = answer.choice.port;
        session.link.COMK = answer.choice.comk;
        showPortChoice();
        return;
    }
}

// The search runs on a port of its own, so the window's port keeps its number and settings.
void Form1::FINDCOM_Click()
{
    if (refuseWhileLinkBusy())
        return;
    const linkmenu::PortSearch found = linkmenu::findPorts(m_portFactory, PPATH);
    setStatus(found.text);
    forms::msgBox(found.text);
}

void Form1::GBTL_Click()
{
    const linkmenu::Answer baud = linkmenu::baudAnswer(
        forms::inputBox(texts::baudPrompt, texts::baudTitle, session.link.DRUX()));
    if (baud.kind == linkmenu::Answer::Kind::Refused) {
        setStatus(texts::baudRefused);
        return;
    }
    if (baud.kind == linkmenu::Answer::Kind::Value) {
        session::Link &link = session.link;
        link.setDRUX(baud.value);
        link.setCOMSET(linkmenu::comset(link.DRUX(), link.CHECK()));
        setStatus(linkmenu::baudStatus(link.DRUX()));
    }
    const linkmenu::Answer parity = linkmenu::parityAnswer(
        forms::inputBox(texts::parityPrompt, texts::parityTitle, session.link.CHECK()));
    if (parity.kind == linkmenu::Answer::Kind::Empty)
        return;
    if (parity.kind == linkmenu::Answer::Kind::Refused) {
        setStatus(texts::parityRefused);
        return;
    }
    session::Link &link = session.link;
    link.setCHECK(parity.value);
    link.setCOMSET(linkmenu::comset(link.DRUX(), link.CHECK()));
    setStatus(link.COMSET());
    SHOWCAPTION();
    setStatus(linkmenu::baudStatus(link.DRUX()));
    setWindowTitle(linkmenu::baudCaption(PPATH, CONFIG, link.COMK, link.DRUX()));
}

void Form1::xypt_Click()
{
    session.link.XY = false;
    xypt.setChecked(true);
    xy55aa.setChecked(false);
}

void Form1::xy55aa_Click()
{
    session.link.XY = true;
    xy55aa.setChecked(true);
    xypt.setChecked(false);
}

void Form1::Label11_Click()
{
    PH.setText(linkmenu::addressUp(session.link.PH));
}

void Form1::Label6_Click()
{
    // The address box is the address, also when it reads 0 and goes no lower.
    session.link.COD = linkmenu::addressOf(session.link.PH);
    if (const auto down = linkmenu::addressDown(session.link.PH))
        PH.setText(*down);
}

void Form1::TXK1_Click()
{
    choosePort(1);
}

void Form1::TXK2_Click()
{
    choosePort(2);
}

void Form1::TXK3_Click()
{
    choosePort(3);
}

void Form1::TXK4_Click()
{
    choosePort(4);
}

void Form1::txk5_Click()
{
    choosePort(5);
}
