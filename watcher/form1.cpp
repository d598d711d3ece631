#include "watcher/form1.h"

#include "core/exchange/exchange_files.h"
#include "core/files/programfolder.h"
#include "core/playfile/play_file.h"
#include "core/texts.h"
#include "forms/dialogs.h"
#include "forms/events.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace
{

const char kHelpTitle[] = "\xEF\x9E\x98 請 閱 讀 ...";
const char *const kHelpItems[] = {
    "0,所有操作須在顯示屏軟件的[如Program Files\\LED]目錄下操作!否則可能出錯!",
    "1,LED數據存放的電腦名及共享文件夾名,在[TAVLOX.EXE]主程序的|網上發送|下輸入,"
    "并保存到播放文件[CONFIG.RGY和TAVLOX.RGY]中; ",
    "2,[DORNAX.EXE]一起動就進入監測LED數據變化的狀態;  ",
    "3,左框顯示[共享電腦及文件夾名],右框顯示操作LED數據的結果提示;",
    "4,提示[RELMOS SEND OK!]表示[RELMOS.EXE]自動程序已將LED數據發送到屏,并自動退出; ",
    "5,提示[READ AND SEND LED_DAT OK ! ]表示發送結束,并給LED製作者發[SEND LED OK!]信號",
    "6,LED數據製作者收到[SEND LED OK!]信號,在右下角提示[發送成功];  ",
    "7,LED數據製作者沒收到[SEND LED OK!]信號,在右下角提示[已到服務器,但...LED電腦未讀取];  ",
    "8,[TAVLOX.EXE]-LED通用及設置程序,[RELMOS.EXE]-自動發送退出的程序,[DORNAX.EXE]-監測LED數據的"
    "程序;",
    "9,与LED屏連串口線的電腦運行[DORNAX.EXE],其它鄰居電腦不能運行它 ;",
    "10,除LED屏連串口線的電腦外,任何一台電腦都可建立[共享文件夾] ;",
    "11,[DORNAX.EXE]監測程序可人工加入到WINDOWS的[啟動]下,或發送快捷方式到桌面 ;",
};

} // namespace

Form1::Form1(const WatchTiming &timing, QWidget *parent)
    : QWidget(parent)
    , m_timing(timing)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    m_client->setMinimumSize(forms::twips(9000), forms::twips(600));
    FWQ.move(forms::twipsRect(120, 120, 3360, 375));
    FWQ.setToolTipText(QStringLiteral("LED INFO PATH; 如/mnt/LEDPC/LED/;"));
    Text1.move(forms::twipsRect(3600, 120, 5280, 375));

    LWCZ.add(LDW);
    LWCZ.add(DKW);
    LWCZ.addTo(m_menuBar);
    BANZU.addTo(m_menuBar);

    connect(&LDW, &forms::MenuItem::clicked, this, &Form1::LDW_Click);
    connect(&DKW, &forms::MenuItem::clicked, this, &Form1::DKW_Click);
    connect(&BANZU, &forms::MenuItem::clicked, this, &Form1::BANZU_Click);
    connect(&Timer1, &forms::FormTimer::tick, this, &Form1::Timer1_Timer);
    Timer1.setInterval(1000);
    // Started before any watch can run, since elapsed() has no meaning on a clock that was never
    // started.
    m_clock.start();
}

void Form1::Form_Load()
{
    showMinimized();
    signpath = files::programFolder();
    showWatching(false);

    QString caption
        = QStringLiteral("READ LED_INFO FROM LAN AND SEND TO LED_SCREEN !  PLAY_FILE_NAME:")
        + signpath + texts::defaultPlayFile;
    const auto config = files::findFileNoCase(signpath, texts::defaultPlayFile);
    if (config) {
        const playfile::ReadResult read = playfile::readLines(*config);
        const auto &lines = read.lines;
        if (const auto &port = lines[playfile::line::PortNumber - 1])
            caption += QStringLiteral("  COM_PORT:") + *port;
        if (const auto &baud = lines[playfile::line::PortSettings - 1])
            caption += QStringLiteral("  BAUD RATE:") + *baud;
        sharepath = lines[playfile::line::SharePath - 1].value_or(QString());
    }
    setWindowTitle(caption);
    LDW_Click();
}

void Form1::LDW_Click()
{
    FWQ.setText(sharepath);
    showWatching(true);
    stop_flag = 0;
    // One watch at a time: the running one goes on with the flag cleared.
    if (m_watching)
        return;
    // An unusable share path ends here with its text in the status box and the menu back on stop;
    // m_watching was not set yet.
    const QString problem = exchange::watchShareProblemText(sharepath, signpath);
    if (!problem.isEmpty()) {
        Text1.setText(problem);
        showWatching(false);
        return;
    }

    m_watching = true;
    exchange::SenderProcess sender;
    sender.start = [this] { return m_relmos.start(signpath); };
    sender.running = [this] { return m_relmos.running(); };
    sender.clockMs = [this] { return m_clock.elapsed(); };
    for (;;) {
        // Gives a click on the stop item or a close of the window its chance to be handled between
        // passes.
        forms::pump();
        if (!Timer1.wait(m_timing.pollMs))
            break;
        // Tested after the pause and before the pass, so a stop given during the pause starts no
        // further pass. If the link item is clicked again before this test, the flag is back to 0
        // and the watch goes on.
        if (stop_flag == 255) {
            showWatching(false);
            Text1.setText(QString::fromLatin1(exchange::kWatchStopped));
            break;
        }
        if (exchange::watchPass(signpath, sharepath, m_state, m_services, sender, m_timing.pass)
            == exchange::PassEnd::Quitting)
            break;
    }
    m_watching = false;
}

// Leaves the loop to end itself: LDW_Click sees the flag at its next test, and a running pass can
// ask for it through stopRequested().
void Form1::DKW_Click()
{
    stop_flag = 255;
    showWatching(false);
}

void Form1::BANZU_Click()
{
    QString text;
    for (const char *item : kHelpItems)
        text += QString::fromUtf8(item) + QStringLiteral("\r\n");
    forms::msgBox(text, forms::MessageButtons::Ok, QString::fromUtf8(kHelpTitle));
}

void Form1::Timer1_Timer()
{
    Timer1.setEnabled(false);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Ends the program at once, also from inside a running watch.
    forms::setQuitting(true);
    event->accept();
    // quit() cannot make exec() return while LDW_Click is still on the stack; the quitting flag
    // set above is what lets that loop end.
    QCoreApplication::quit();
}

// Keeps the two menu marks opposite; it changes neither stop_flag nor m_watching.
void Form1::showWatching(bool on)
{
    LDW.setChecked(on);
    DKW.setChecked(!on);
}
