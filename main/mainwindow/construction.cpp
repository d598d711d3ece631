#include "main/mainwindow/form1.h"

#include "core/serial/posix_serial_port.h"
#include "forms/events.h"
#include "main/mainwindow/send_host.h"
#include "main/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextEdit>

// Every control and menu item carries its member's name as its object name.
#define KX_CONTROL(n, ...) n(m_client, QStringLiteral(#n), ##__VA_ARGS__)

Form1::Form1(bool flashEraseAfterHeader)
    : m_flashEraseAfterHeader(flashEraseAfterHeader)
    , m_scroll(new QScrollArea(this))
    , m_client(new QWidget)
    , Label1(m_client, QStringLiteral("Label1"), QStringLiteral("屏長"))
    , KX_CONTROL(TextLEN)
    , Label2(m_client, QStringLiteral("Label2"), QStringLiteral("屏高"))
    , KX_CONTROL(TextWID)
    , KX_CONTROL(Combo3)
    , KX_CONTROL(cy)
    , KX_CONTROL(VScroll2, Qt::Vertical)
    , KX_CONTROL(Combo1)
    , KX_CONTROL(Combo2)
    , KX_CONTROL(xqd)
    , KX_CONTROL(yqd)
    , KX_CONTROL(xxx)
    , KX_CONTROL(yyy)
    , KX_CONTROL(COLOR3)
    , Label3(m_client, QStringLiteral("Label3"), QStringLiteral("幕號"))
    , Label4(m_client, QStringLiteral("Label4"), QStringLiteral("RGY"))
    , pictureCaption(m_client, QStringLiteral("pictureCaption"), QStringLiteral("圖片文件名"))
    , KX_CONTROL(LabBMP, texts::blankPicture)
    , Label6(m_client, QStringLiteral("Label6"), QStringLiteral("-屏"))
    , KX_CONTROL(PH)
    , Label11(m_client, QStringLiteral("Label11"), QStringLiteral("號+"))
    , Label14(m_client, QStringLiteral("Label14"), QStringLiteral("<--L"))
    , KX_CONTROL(Text3)
    , Label12(m_client, QStringLiteral("Label12"), QStringLiteral("R-->"))
    , KX_CONTROL(Picture1)
    , KX_CONTROL(Picture5)
    , KX_CONTROL(Rich1)
    , Frame1(m_client, QStringLiteral("Frame1"), QString())
    , FWQ(Frame1.widget(), QStringLiteral("FWQ"))
    , Text1(Frame1.widget(), QStringLiteral("Text1"))
    , Text2(Frame1.widget(), QStringLiteral("Text2"))
    , PLAY(Frame1.widget(), QStringLiteral("PLAY"), session.PLAY)
    , KX_CONTROL(RGYRTF)
    , KX_CONTROL(SEND)
    , KX_CONTROL(CHYS)
    , KX_CONTROL(STFORM3)
    , Timer1(this)
    , desk(Picture1.canvas(), Rich1.doc())
{
    setObjectName(QStringLiteral("Form1"));
    m_port = std::make_unique<serial::PosixSerialPort>();
    m_portFactory = [] { return std::make_unique<serial::PosixSerialPort>(); };
    m_services = std::make_unique<Services>(*this);
    m_host = std::make_unique<Host>(*this);
    setWindowTitle(texts::designCaption);
    m_client->setObjectName(QStringLiteral("Form1Client"));
    m_scroll->setWidget(m_client);
    m_scroll->setWidgetResizable(false);
    setCentralWidget(m_scroll);
    Timer1.setInterval(300);
    resize(1060, 720);

    buildMenus();
    placeControls();
    connectHandlers();
    drawRuler();
    // The window comes up laid out for the size its boxes show until a play file sets one.
    TextLEN_Change();
    TextWID_Change();
    qApp->installEventFilter(this);
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
    desk.setFile.close();
    if (m_port)
        m_port->close();
}

void Form1::placeControls()
{
    Label1.move(0, 2, 40, 16);
    TextLEN.move(0, 20, 44, 22);
    TextLEN.setMaxLength(4);
    TextLEN.setText(session.sign.TextLEN);
    TextLEN.setToolTipText(QStringLiteral("LED長(點數)"));
    Label2.move(48, 2, 40, 16);
    TextWID.move(48, 20, 36, 22);
    TextWID.setMaxLength(3);
    TextWID.setText(session.sign.TextWID);
    TextWID.setToolTipText(QStringLiteral("LED高(點數)"));
    Combo3.move(90, 20, 130, 22);
    Combo3.setText(QStringLiteral("LED CONTROL SYSTEM MODEL"));
    Combo3.setToolTipText(QStringLiteral("LED CONTROL SYSTEM BOARD"));
    cy.move(226, 20, 44, 22);
    cy.setMaxLength(4);
    cy.setText(session.page);
    cy.setToolTipText(QStringLiteral("LED當前 幕/頁號 1~9999"));
    VScroll2.move(270, 4, 16, 56);
    VScroll2.setRange(1, 9999);
    VScroll2.setValue(1);
    Combo1.move(292, 20, 130, 22);
    Combo1.setToolTipText(QStringLiteral("當前幕的 顯示方式"));
    Combo2.move(426, 20, 110, 22);
    Combo2.setText(QStringLiteral("0(1s)"));
    Combo2.setToolTipText(QStringLiteral("速度4級 延時4級 ;第4級延時分別變為8,16,32,64秒"));
    struct PageBox {
        forms::TextBox &box;
        const char *tip;
    };
    const PageBox boxes[] = {
        { xqd, "X起點(可負數)" },
        { yqd, "Y起點(可負數)" },
        { xxx, "列間距(可負數)" },
        { yyy, "行間距(可負數)" },
        { COLOR3, "N行紅-N行黃-N行綠  循環(須輸入黃色字)   " },
    };
    int x = 540;
    for (const PageBox &b : boxes) {
        b.box.move(x, 20, 28, 22);
        b.box.setMaxLength(2);
        b.box.setToolTipText(QString::fromUtf8(b.tip));
        x += 30;
    }
    COLOR3.setText(QStringLiteral("00"));
    Label3.move(226, 2, 44, 16);
    Label3.setToolTipText(QStringLiteral("雙擊 預覽當前幕"));
    Label4.move(660, 2, 28, 16);
    Label4.setToolTipText(QStringLiteral("黃色字 變 3色"));
    pictureCaption.move(692, 2, 80, 16);
    pictureCaption.setToolTipText(QStringLiteral("要在 本程序目錄 里調入"));
    LabBMP.move(692, 22, 90, 18);
    LabBMP.setToolTipText(QStringLiteral("要程序目錄下(CLR.BMP=空白 黑圖片)"));
    Label6.move(786, 22, 24, 18);
    PH.move(810, 20, 36, 22);
    PH.setMaxLength(3);
    PH.setText(session.link.PH);
    PH.setToolTipText(QStringLiteral("LED屏地址號. [-屏]=-1,[ 號.+]= +1)"));
    Label11.move(848, 22, 24, 18);
    Label14.move(878, 22, 30, 18);
    Label14.setToolTipText(QStringLiteral("看左部份"));
    Text3.move(910, 20, 44, 22);
    Text3.setText(QStringLiteral("-300"));
    Text3.setToolTipText(QStringLiteral("LED長>1024 可點 <-L 和 R->,看預覽效果"));
    Label12.move(956, 22, 30, 18);
    Label12.setToolTipText(QStringLiteral("看右部份"));

    Picture1.move(0, 64, 0, 0);
    Rich1.move(-4, 0, 0, 0);
    Picture5.setToolTipText(
        QStringLiteral("1NUMBRE=16DOTS ,TEXT CHANGED,PLEASE REFRESH(PRESS F2)"));

    Frame1.move(0, 536, 1026, 30);
    FWQ.move(2, 4, 160, 22);
    FWQ.setToolTipText(QStringLiteral("共享目錄名"));
    Text1.move(166, 4, 560, 22);
    Text1.setToolTipText(QStringLiteral("操作提示"));
    Text2.move(730, 4, 40, 22);
    Text2.setText(session.options.Text2.text());
    Text2.setToolTipText(
        QStringLiteral("(0~255) (亮度值) (延時值) ( 0=不是FLASH顯示,1~255=FLASH 播放次數)"));
    PLAY.move(774, 6, 250, 18);
    PLAY.setToolTipText(QStringLiteral("文字 文件名"));

    CHYS.setText(QStringLiteral("0"));
    for (forms::TextBox *hidden : { &RGYRTF, &SEND, &CHYS, &STFORM3 })
        hidden->setVisible(false);
}

void Form1::connectHandlers()
{
    connect(&TextLEN, &forms::TextBox::changed, this, &Form1::TextLEN_Change);
    connect(&TextWID, &forms::TextBox::changed, this, &Form1::TextWID_Change);
    // The session follows the list's selection whatever moves it (a click, code, a filling),
    // before any handler of the list runs.
    connect(Combo3.comboBox(), &QComboBox::currentIndexChanged, this, &Form1::takeBoardType);
    connect(&Combo3, &forms::ComboBox::changed, this, &Form1::Combo3_Change);
    connect(&Combo3, &forms::Control::lostFocus, this, &Form1::Combo3_LostFocus);
    connect(&cy, &forms::TextBox::changed, this, &Form1::cy_Change);
    connect(&VScroll2, &forms::ScrollBar::changed, this, &Form1::VScroll2_Change);
    connect(&Combo1, &forms::ComboBox::changed, this, &Form1::Combo1_Change);
    connect(&Combo1, &forms::ComboBox::clicked, this, &Form1::Combo1_Click);
    connect(&Combo1, &forms::Control::lostFocus, this, &Form1::Combo1_LostFocus);
    connect(&Combo2, &forms::ComboBox::changed, this, &Form1::Combo2_Change);
    connect(&Combo2, &forms::ComboBox::clicked, this, &Form1::Combo2_Click);
    connect(&Combo2, &forms::Control::lostFocus, this, &Form1::Combo2_LostFocus);
    connect(&xqd, &forms::TextBox::changed, this, &Form1::XQD_Change);
    connect(&yqd, &forms::TextBox::changed, this, &Form1::yqd_Change);
    connect(&xxx, &forms::TextBox::changed, this, &Form1::xxx_Change);
    connect(&yyy, &forms::TextBox::changed, this, &Form1::yyy_Change);
    connect(&COLOR3, &forms::TextBox::changed, this, &Form1::COLOR3_Change);
    connect(&PH, &forms::TextBox::changed, this, &Form1::PH_Change);
    connect(&Text2, &forms::TextBox::changed, this, &Form1::Text2_Change);
    connect(&CHYS, &forms::TextBox::changed, this, &Form1::CHYS_Change);
    connect(&Rich1, &forms::RichEditor::changed, this, &Form1::Rich1_Change);
    connect(&Timer1, &forms::FormTimer::tick, this, &Form1::Timer1_Timer);

    // The menu item carries the key's name; it does what the key does.
    connect(&Label3, &forms::Label::dblClick, this, &Form1::Label3_DblClick);
    connect(&Label4, &forms::Label::clicked, this, &Form1::Label4_Click);
    connect(&Label11, &forms::Label::clicked, this, &Form1::Label11_Click);
    connect(&Label6, &forms::Label::clicked, this, &Form1::Label6_Click);
    connect(&Label12, &forms::Label::clicked, this, &Form1::Label12_Click);
    connect(&Label14, &forms::Label::clicked, this, &Form1::Label14_Click);

    // play-file commands, the command channel, the play-list window
    connect(&RGYRTF, &forms::TextBox::changed, this, &Form1::RGYRTF_Change);
    connectPlayList();
    // Editor and preview tools.
    connectTools();
    // The scheduled send.
    connect(&SEND, &forms::TextBox::changed, this, &Form1::SEND_Change);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_ended || Form_Unload())
        event->accept();
    else
        event->ignore();
}

namespace
{

// The key codes the key handler works with (Escape 27, Return 13, F1 112, ...).
int keyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
            return 112 + (qtKey - Qt::Key_F1);
        return 0;
    }
}

} // namespace

// The window sees every key before the control that has the focus; the key then goes on to
// that control unchanged. A key event that propagates to the parents passes here once for
// each of them, so only its first receiver counts.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A key's press has gone through all its receivers once its release arrives; a later press
    // may reuse the same event address, and must not pass for this one handed up to a parent.
    if (event->type() == QEvent::KeyRelease)
        m_lastKey = nullptr;
    // Alt releases no page of a synchronised play. The menu bar takes the key's shortcut test as
    // its cue for keyboard mode, in which the keys that release pages open a menu and pick from
    // it: during a play the menu bar does not see it.
    if (event->type() == QEvent::ShortcutOverride && sync_flag != 0) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)
            return true;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        QWidget *w = static_cast<QWidget *>(watched);
        if (w->window() == this) {
            const bool propagated = event == m_lastKey && m_lastKeyReceiver
                && w != m_lastKeyReceiver && w->isAncestorOf(m_lastKeyReceiver);
            m_lastKey = event;
            m_lastKeyReceiver = w;
            if (!propagated) {
                auto *key = static_cast<QKeyEvent *>(event);
                Form_KeyDown(keyCode(key->key()), static_cast<int>(key->modifiers()));
                // A key handler that lets events run sees other keys meanwhile; this key goes
                // on to the parents only after it returns.
                m_lastKey = event;
                m_lastKeyReceiver = w;
            }
        }
    }
    if (refusedWhileWalking(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
