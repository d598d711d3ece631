/*
 * Turns clicks on the link menus and the address labels into the settings in linkState: port, baud
 * rate, parity, protocol and address. What the user types goes through a linkmenu function first,
 * and the handler stores only what that function accepted. The port handlers ask
 * refuseWhileLinkBusy before anything else, then store the port and call showPortChoice, which
 * reads linkState and so has to come after the store.
 */
#include "core/lang/numbers.h"
#include "core/texts.h"
#include "core/transfer/link_menus.h"
#include "core/transfer/sender.h"
#include "forms/dialogs.h"
#include "main/form1_host.h"
#include "main/form2.h"

// The port menus change the port the line runs on: while a sender holds it they refuse, so
// the sender closes the port it opened.
bool Form1::refuseWhileLinkBusy()
{
    if (!m_linkGuard.busy())
        return false;
    forms::beep(transfer::refuseBusy(*m_services).beeps);
    return true;
}

// Redraws everything that shows the port from linkState.portNumber. If checkedComItem gives 3,
// items[2] (TXK3) is checked and the other four are unchecked; a result outside 1 to 5 leaves all
// five unchecked.
void Form1::showPortChoice()
{
    forms::MenuItem *items[] = { &TXK1, &TXK2, &TXK3, &TXK4, &txk5 };
    const int checked = linkmenu::checkedComItem(linkState.portNumber);
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(checked == i + 1);
    txk6.setCaption(linkmenu::otherPortCaption(txk6.caption(), linkState.portNumber));
    form2().setPortNumber(linkState.portNumber);
    SHOWCAPTION();
}

void Form1::choosePort(int n)
{
    if (refuseWhileLinkBusy())
        return;
    // The number and its COMK come from one PortChoice and are stored together, so they cannot
    // describe different ports.
    const linkmenu::PortChoice choice = linkmenu::comPort(n);
    linkState.portNumber = choice.port;
    linkState.COMK = choice.comk;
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
        linkState.portNumber = answer.choice.port;
        linkState.COMK = answer.choice.comk;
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
    // An empty baud answer falls through to the parity question, so parity can be changed alone; a
    // refused one ends the command before parity is asked.
    const linkmenu::Answer baud = linkmenu::baudAnswer(
        forms::inputBox(texts::baudPrompt, texts::baudTitle, linkState.DRUX));
    if (baud.kind == linkmenu::Answer::Kind::Refused) {
        setStatus(texts::baudRefused);
        return;
    }
    // COMSET is built from DRUX and CHECK, so it is rebuilt as soon as either changes. A new baud
    // rate therefore holds, with the old parity, even when the parity question is then left empty
    // or refused.
    if (baud.kind == linkmenu::Answer::Kind::Value) {
        linkState.DRUX = baud.value;
        linkState.COMSET = linkmenu::comset(linkState.DRUX, linkState.CHECK);
        setStatus(linkmenu::baudStatus(linkState.DRUX));
    }
    const linkmenu::Answer parity = linkmenu::parityAnswer(
        forms::inputBox(texts::parityPrompt, texts::parityTitle, linkState.CHECK));
    if (parity.kind == linkmenu::Answer::Kind::Empty)
        return;
    if (parity.kind == linkmenu::Answer::Kind::Refused) {
        setStatus(texts::parityRefused);
        return;
    }
    linkState.CHECK = parity.value;
    linkState.COMSET = linkmenu::comset(linkState.DRUX, linkState.CHECK);
    setStatus(linkState.COMSET);
    SHOWCAPTION();
    setStatus(linkmenu::baudStatus(linkState.DRUX));
    setWindowTitle(linkmenu::baudCaption(PPATH, CONFIG, linkState.COMK, linkState.DRUX));
}

// The two protocol items exclude each other only because each handler sets both checks; XY holds
// the choice as text, "0" here and "1" for xy55aa.
void Form1::xypt_Click()
{
    linkState.XY = QStringLiteral("0");
    xypt.setChecked(true);
    xy55aa.setChecked(false);
}

void Form1::xy55aa_Click()
{
    linkState.XY = QStringLiteral("1");
    xy55aa.setChecked(true);
    xypt.setChecked(false);
}

void Form1::Label11_Click()
{
    PH.setText(linkmenu::addressUp(PH.text()));
}

void Form1::Label6_Click()
{
    // The address box is the address, also when it reads 0 and goes no lower.
    linkState.COD = linkmenu::addressOf(PH.text());
    // At the lowest address there is no result and the box keeps its text, so no change of the box
    // would update COD; that is why COD is set beforehand.
    if (const auto down = linkmenu::addressDown(PH.text()))
        PH.setText(*down);
}
