#include "main/settings/form2.h"

#include "core/ctables/segment_table.h"

#include "core/blocks/texts.h"
#include "core/files/programfolder.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/playfile/play_session.h"
#include "core/serial/posix_serial_port.h"
#include "core/tables/tables.h"
#include "forms/events.h"
#include "forms/timer_services.h"
#include "main/texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace line = playfile::line;

// A box of the settings block: its play-file line, typing limit and tooltip. Its text is the
// session's: the box shows it and its change writes it back.
struct Form2::BoxSpec {
    int line;
    forms::TextBox Form2::*box;
    int maxLength;
    const char *tip;
};

const Form2::BoxSpec Form2::kBoxes[] = {
    { line::CSYS, &Form2::CSYS, 0, "" },
    { line::HCYS, &Form2::HCYS, 0, "" },
    { line::Text3, &Form2::Text3, 0, "" },
    { line::ZKLX, &Form2::ZKLX, 3, "16 或 32字體代號;看\"FONT.BMP\";雙擊讀默認設置" },
    { line::ZKYS, &Form2::ZKYS, 0, "發送延時(1~65536);電腦CPU有關" },
    { line::XQD, &Form2::XQD, 3, "Left start X_coordinate,8dots/1unit," },
    { line::N20X, &Form2::N20X, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::N20Y, &Form2::N20Y, 3, "255=固定時鐘區 000=選擇時鐘顯示方式才有;" },
    { line::N09X, &Form2::N09X, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::N09Y, &Form2::N09Y, 3, "Y座標,1=1點 16=16點" },
    { line::YUEX, &Form2::YUEX, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::YUEY, &Form2::YUEY, 3, "Y座標,1=1點 16=16點" },
    { line::RIX, &Form2::RIX, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::RIY, &Form2::RIY, 3, "Y座標,1=1點 16=16點" },
    { line::XQX, &Form2::XQX, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::XQY, &Form2::XQY, 3, "Y座標,1=1點 16=16點" },
    { line::SFX, &Form2::SFX, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::SFY, &Form2::SFY, 3, "Y座標,1=1點 16=16點" },
    { line::MIAOX, &Form2::MIAOX, 3, "X座標,1=8點,2=16點 255=不顯示" },
    { line::MIAOY, &Form2::MIAOY, 3, "Y座標,1=1點 16=16點" },
    { line::XZY, &Form2::XZY, 3, "下面多少點分開左移,以上點則固定顯示" },
    { line::GDSG, &Form2::GDSG, 3, "上面多少點固定不動,以下其它點則 上滾顯示" },
    { line::ZYYS, &Form2::ZYYS, 3, "移動8點后,讀下1個數據會慢1點,所以在移動8點中加延時均衡它" },
    { line::XSYS, &Form2::XSYS, 3, "0~255,在LED屏很小時,可加大這個延時,讓系統正常速度走字;" },
    { line::D0D7, &Form2::D0D7, 1, "0=D0~D7正常;  1=D7~D0 第1~8列交換" },
    { line::JZCPU, &Form2::JZCPU, 4, "0=沒流水邊框樣式, 1~255=邊框顯示點樣式;1=亮 0=滅" },
    { line::bak1, &Form2::bak1, 3, "\"2\"=2*100毫秒 發LED前等擦除Flash IC ;0=RAM 存儲IC" },
    { line::bak2, &Form2::bak2, 3,
        "\"4\"=4秒,發完128K數據后,讓LED有時間寫到FLASH IC里,是SDRAM  IC 則 =0" },
    { line::FYQX0, &Form2::FYQX0, 3, "X0起點;X0=1=8點 ,X0=2=16點 ,X0=0=不分區;" },
    { line::FYQY0, &Form2::FYQY0, 3, "Y0起點,Y0=1=1點 ,Y0=0=不分區" },
    { line::FYQX1, &Form2::FYQX1, 3, "終點X1 =2~255 X1>X0  X1=1=8點 X1=2=16點" },
    { line::FYQY1, &Form2::FYQY1, 3, "終點Y1=1~255 ,  Y1 >Y0" },
    { line::ZXQX0, &Form2::ZXQX0, 3, "起點X0=1~255;  X0=1=8點 X0=2=16點" },
    { line::ZXQY0, &Form2::ZXQY0, 3, "起點Y0=1~255" },
    { line::ZXQX1, &Form2::ZXQX1, 3, "終點X1=2~255;  X1=10=80點 X1=2=16點 X1>X0 " },
    { line::ZXQY1, &Form2::ZXQY1, 3, "終點Y1=2~255 ,  Y1 >Y0" },
    { line::LEDX, &Form2::LEDX, 4, "長(點), 雙擊應用到主界面" },
    { line::LEDY, &Form2::LEDY, 3, "高(點), 雙擊應用到主界面" },
};

const Form2::BoxSpec *Form2::specOf(int n)
{
    for (const BoxSpec &s : kBoxes) {
        if (s.line == n)
            return &s;
    }
    return nullptr;
}

namespace
{

// The segment table the window starts with: "01:001-001" to "00:200-200".

// The one-time filling's own default for a line it cannot read.
QString fillDefault(int n)
{
    if (n == line::Text3)
        return QStringLiteral("J_Q.BIN");
    return playfile::lineDefault(n).value_or(QString());
}

} // namespace

#define KX_CONTROL(n, ...) n(this, QStringLiteral(#n), ##__VA_ARGS__)

// The services of the window's long operations: its status box SM, its own Timer1.
class Form2::Services : public forms::TimerServices
{
public:
    explicit Services(Form2 &w)
        : forms::TimerServices(w.Timer1)
        , m_w(w)
    {
    }
    void showStatus(const QString &text) override { m_w.SM.setText(text); }

protected:
    bool ending() const override { return forms::TimerServices::ending() || m_w.m_main.ended(); }

private:
    Form2 &m_w;
};

Form2::Form2(MainWindowLink &main, session::Session &session)
    : m_main(main)
    , m_session(session)
    , m_port(std::make_unique<serial::PosixSerialPort>())
    , Timer1(this)
    , KX_CONTROL(Frame2, QStringLiteral("數字碼操作"))
    , KX_CONTROL(SM)
    , KX_CONTROL(Option3, QStringLiteral("ASCII"))
    , KX_CONTROL(Option4, QStringLiteral("數字"))
    , KX_CONTROL(Command1, QStringLiteral("發送"))
    , KX_CONTROL(Command2, QStringLiteral("讀回"))
    , KX_CONTROL(Command3, QStringLiteral("連續讀"))
    , KX_CONTROL(Command21, QStringLiteral("停止"))
    , KX_CONTROL(Frame5, QStringLiteral("下載 時鐘 / 漢字 字庫"))
    , KX_CONTROL(Text3, forms::TextBox::MultiLine)
    , KX_CONTROL(ZKLX)
    , KX_CONTROL(ZKYS)
    , KX_CONTROL(Command26, QStringLiteral("調入"))
    , KX_CONTROL(Command27, QStringLiteral("發送"))
    , KX_CONTROL(XQD)
    , KX_CONTROL(N20X)
    , KX_CONTROL(N20Y)
    , KX_CONTROL(N09X)
    , KX_CONTROL(N09Y)
    , KX_CONTROL(YUEX)
    , KX_CONTROL(YUEY)
    , KX_CONTROL(RIX)
    , KX_CONTROL(RIY)
    , KX_CONTROL(XQX)
    , KX_CONTROL(XQY)
    , KX_CONTROL(SFX)
    , KX_CONTROL(SFY)
    , KX_CONTROL(MIAOX)
    , KX_CONTROL(MIAOY)
    , KX_CONTROL(Command18, QStringLiteral("查 看"))
    , KX_CONTROL(Command29, QStringLiteral("發送"))
    , KX_CONTROL(Combo3)
    , KX_CONTROL(XZY)
    , KX_CONTROL(GDSG)
    , KX_CONTROL(ZYYS)
    , KX_CONTROL(XSYS)
    , KX_CONTROL(D0D7)
    , KX_CONTROL(JZCPU)
    , KX_CONTROL(bak1)
    , KX_CONTROL(bak2)
    , KX_CONTROL(Command31, QStringLiteral("發LED屬性"))
    , KX_CONTROL(FYQX0)
    , KX_CONTROL(FYQY0)
    , KX_CONTROL(FYQX1)
    , KX_CONTROL(FYQY1)
    , KX_CONTROL(ZXQX0)
    , KX_CONTROL(ZXQY0)
    , KX_CONTROL(ZXQX1)
    , KX_CONTROL(ZXQY1)
    , KX_CONTROL(LEDX)
    , KX_CONTROL(LEDY)
    , KX_CONTROL(FYQXY, QStringLiteral("  x0,y0 ~  x1,y1"))
    , KX_CONTROL(ZXQXY, QStringLiteral("  x0,y0 ~  x1,y1"))
    , KX_CONTROL(Label16, QStringLiteral("翻頁區"))
    , KX_CONTROL(Label19, QStringLiteral("主顯區"))
    , KX_CONTROL(Command33, QStringLiteral("查看分區"))
    , KX_CONTROL(Command34, QStringLiteral("發送分區"))
    , KX_CONTROL(XY)
    , KX_CONTROL(Label20, QStringLiteral("    計算存儲量"))
    , KX_CONTROL(Text1, forms::TextBox::MultiLine)
    , KX_CONTROL(TX00, QStringLiteral("發送延時"))
    , KX_CONTROL(CSYS)
    , KX_CONTROL(HCYS)
    , KX_CONTROL(dnck, QStringLiteral("電腦口"))
    , KX_CONTROL(ytck, QStringLiteral("網絡|無線"))
    , KX_CONTROL(Command28, QStringLiteral("計算延時"))
    , KX_CONTROL(Command24, QStringLiteral("退出等待"))
    , KX_CONTROL(Command30, QStringLiteral("保存"))
    , KX_CONTROL(Frame4, QStringLiteral("下載信息分段表"))
    , KX_CONTROL(FD, forms::TextBox::MultiLine)
    , KX_CONTROL(Option1, QStringLiteral("100段"))
    , KX_CONTROL(Option2, QStringLiteral("自選段"))
    , KX_CONTROL(xzfd)
    , KX_CONTROL(Check1, QStringLiteral(">256"))
    , KX_CONTROL(Command19, QStringLiteral("調入"))
    , KX_CONTROL(Command20, QStringLiteral("保存"))
    , KX_CONTROL(Command23, QStringLiteral("發送"))
    , KX_CONTROL(Command25, QStringLiteral("清空"))
    , KX_CONTROL(Command22, QStringLiteral("關閉"))
    , KX_CONTROL(Frame3, texts::timingFrameCaption)
    , KX_CONTROL(TIMING, forms::TextBox::MultiLine)
    , KX_CONTROL(SEND)
    , KX_CONTROL(Command12, texts::timingSaveCaption)
    , KX_CONTROL(Command13, texts::timingLoadCaption)
    , KX_CONTROL(Command14, texts::timingUnblockCaption)
    , KX_CONTROL(Command15, texts::timingStartDesign)
    , KX_CONTROL(Command16, texts::timingSampleCaption)
    , KX_CONTROL(Label12, texts::timingHelpCaption)
    , KX_CONTROL(Frame1, QStringLiteral("LED定時表下載"))
    , KX_CONTROL(DS, forms::TextBox::MultiLine)
    , KX_CONTROL(Command4, QStringLiteral("發送"))
    , KX_CONTROL(Command6, QStringLiteral("增加1行"))
    , KX_CONTROL(Command7, QStringLiteral("清空"))
    , KX_CONTROL(Command8, QStringLiteral("取消定時"))
    , KX_CONTROL(Command9, QStringLiteral("保存"))
    , KX_CONTROL(Command10, QStringLiteral("調入"))
    , KX_CONTROL(Command32, QStringLiteral("保存"))
    , KX_CONTROL(Command35, QStringLiteral("發所有參數"))
    , KX_CONTROL(Command36, QStringLiteral("關閉"))
    , KX_CONTROL(Command11, QStringLiteral("read LED Properties"))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(texts::settingsCaption);
    m_services = std::make_unique<Services>(*this);
    Timer1.setInterval(500);
    Timer1.setEnabled(false);
    for (const BoxSpec &s : kBoxes) {
        forms::TextBox &b = this->*(s.box);
        b.setText((m_session.settings.*playfile::settingsBox(s.line)).text());
        b.setMaxLength(s.maxLength);
        b.setToolTipText(QString::fromUtf8(s.tip));
    }
    if (m_session.settings.dnck)
        dnck.setValue(true);
    Combo3.setToolTipText(QStringLiteral("LED掃描板型,看\"SCAN.BMP\";"));
    Frame4.setToolTipText(QStringLiteral("每行必須 10 個字符,且要回車;"));
    FD.setText(ctables::designSegmentTable());
    SM.setText(texts::settingsIdle);
    XY.setText(QStringLiteral("XY"));
    XY.setVisible(false);
    layoutControls();
    connectSession();
    connectHandlers();
}

Form2::~Form2()
{
    if (m_port)
        m_port->close();
}

void Form2::setPort(std::unique_ptr<serial::SerialPort> port)
{
    if (m_port)
        m_port->close();
    m_port = std::move(port);
}

void Form2::Form_Load()
{
    m_main.toggleCHYS();
    // The window cannot be closed: the main window's senders read its boxes at every send. The
    // title bar offers no close, and a close that still arrives is refused (closeEvent).
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void Form2::closeEvent(QCloseEvent *event)
{
    if (forms::quitting() || m_main.ended())
        event->accept();
    else
        event->ignore();
}

void Form2::showWindow()
{
    show();
    raise();
    activateWindow();
}

void Form2::presetSendDelays()
{
    CSYS.setText(QStringLiteral("100"));
    HCYS.setText(QStringLiteral("400"));
    dnck.setValue(true);
}

void Form2::fillScanBoards()
{
    Combo3.clear();
    for (const QString &t : tables::scanBoards())
        Combo3.addItem(t);
}

forms::TextBox *Form2::box(int n)
{
    const BoxSpec *s = specOf(n);
    return s ? &(this->*(s->box)) : nullptr;
}

// The session follows every box of the block, whoever changes it; the window's own handlers,
// connected after, see it updated.
void Form2::connectSession()
{
    for (const BoxSpec &s : kBoxes) {
        const int n = s.line;
        connect(&(this->*(s.box)), &forms::TextBox::changed, this, [this, n] { takeBox(n); });
    }
    connect(&dnck, &forms::OptionButton::clicked, this, &Form2::takeLinkType);
    connect(&ytck, &forms::OptionButton::clicked, this, &Form2::takeLinkType);
    // The list's selection, whatever moves it (a click, code, a filling).
    connect(Combo3.comboBox(), &QComboBox::currentIndexChanged, this, &Form2::takeScanBoard);
}

void Form2::takeBox(int n)
{
    m_session.settings.*playfile::settingsBox(n) = box(n)->text();
}

void Form2::takeLinkType()
{
    m_session.settings.dnck = dnck.value();
}

void Form2::takeScanBoard()
{
    m_session.sign.scanBoard = Combo3.listIndex();
}

void Form2::showSettingsLine(int n, const session::Session &read)
{
    if (n == line::LinkType) {
        if (read.settings.dnck)
            dnck.setValue(true);
        else
            ytck.setValue(true);
    } else if (n == line::ScanBoard) {
        Combo3.setListIndex(read.sign.scanBoard);
    } else if (forms::TextBox *b = box(n)) {
        b->setText((read.settings.*playfile::settingsBox(n)).text());
    }
}

// Taken from the settings block in memory, not through a scratch file, so a folder that cannot
// be written gives the play file's values all the same.
void Form2::fillFromSettingsBlock(const QStringList &lines)
{
    playfile::Lines values;
    for (int n = line::CSYS; n <= line::bak2; ++n) {
        const int i = n - line::CSYS;
        values[size_t(n - 1)] = i < lines.size() ? lines.at(i) : fillDefault(n);
    }
    const session::Session read = playfile::readSession(values, m_session);
    for (int n = line::CSYS; n <= line::bak2; ++n)
        showSettingsLine(n, read);
}

void Form2::Combo3_Change()
{
    if (Combo3.listIndex() < 0)
        Combo3.setListIndex(0);
}

services::WindowServices &Form2::windowServices()
{
    return *m_services;
}
