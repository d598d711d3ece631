// Where the settings window's areas sit, their design texts, and the wiring of the handlers.
#include "core/blocks/texts.h"
#include "core/timing/timing_texts.h"
#include "forms/screenfit.h"
#include "main/settings/form2.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{

QLabel *label(const QString &text, const char *tip = "")
{
    auto *l = new QLabel(text);
    l->setToolTip(QString::fromUtf8(tip));
    return l;
}

void disable(std::initializer_list<forms::Control *> controls)
{
    for (forms::Control *c : controls)
        c->setEnabled(false);
}

} // namespace

void Form2::layoutControls()
{
    // The areas scroll inside the window, so the window fits a screen lower than they are.
    auto *areas = new QWidget;
    areas->setObjectName(QStringLiteral("Form2Areas"));
    m_areas = areas;
    auto *grid = new QGridLayout(areas);

    // Digit codes.
    auto *digits = new QGridLayout(Frame2.widget());
    digits->addWidget(SM.widget(), 0, 0, 1, 2);
    digits->addWidget(Option3.widget(), 1, 0);
    digits->addWidget(Option4.widget(), 1, 1);
    digits->addWidget(Command1.widget(), 2, 0);
    digits->addWidget(Command2.widget(), 2, 1);
    digits->addWidget(Command3.widget(), 3, 0);
    digits->addWidget(Command21.widget(), 3, 1);
    SM.setToolTipText(QStringLiteral("發送/讀回 數字碼"));
    Option3.setToolTipText(QStringLiteral("Send Ascii Character;0=30h,1=31h,A=41h"));
    Option4.setToolTipText(QStringLiteral("Send Number(0,1,2,3,4,5,6,7,9,:,;)"));
    Option4.setValue(true);
    Command1.setToolTipText(QStringLiteral("發送數字/字符到LED"));
    Command2.setToolTipText(QStringLiteral("讀LED的 數據 到電腦"));
    Command3.setToolTipText(QStringLiteral("連續讀多個屏"));
    Command21.setToolTipText(QStringLiteral("停止讀"));
    grid->addWidget(Frame2.widget(), 0, 0);

    // Clock and Chinese font download.
    auto *font = new QGridLayout(Frame5.widget());
    font->addWidget(Text3.widget(), 0, 0, 1, 4);
    font->addWidget(ZKLX.widget(), 1, 0);
    font->addWidget(ZKYS.widget(), 1, 1);
    font->addWidget(Command26.widget(), 1, 2);
    font->addWidget(Command27.widget(), 1, 3);
    Text3.widget()->setMaximumHeight(48);
    Frame5.setToolTipText(QStringLiteral("時鐘=J_Q.BIN ZK32NEW.BIN; ASC16+HZK16=TMHZK.BIN"));
    Command26.setToolTipText(QStringLiteral("調入字庫(第一次使用應調入J_Q.BIN)"));
    Command27.setToolTipText(QStringLiteral("發送字庫到LED"));
    grid->addWidget(Frame5.widget(), 0, 1);

    // Send delays.
    auto *send = new QGridLayout(TX00.widget());
    send->addWidget(label("發1幕后延時"), 0, 0);
    send->addWidget(CSYS.widget(), 0, 1);
    send->addWidget(label("等返回的延時"), 1, 0);
    send->addWidget(HCYS.widget(), 1, 1);
    send->addWidget(dnck.widget(), 2, 0);
    send->addWidget(ytck.widget(), 2, 1);
    send->addWidget(Command28.widget(), 3, 0);
    send->addWidget(Command24.widget(), 3, 1);
    send->addWidget(Command30.widget(), 4, 0, 1, 2);
    Command28.setToolTipText(QStringLiteral("按顯示幕計算延時(網絡/RF無線傳輸時用)"));
    grid->addWidget(TX00.widget(), 0, 2);

    // Clock positions.
    auto *clock = new QGridLayout;
    const char *fields[][2] = { { "X_left", "" }, { "20", "20xxYear" }, { "12年", "09Year" },
        { "10月", "06month" }, { "20日", "date" }, { "星期", "week" },
        { "12:30", "Hours: minutes" }, { ":00", "second" } };
    forms::TextBox *xs[] = { &XQD, &N20X, &N09X, &YUEX, &RIX, &XQX, &SFX, &MIAOX };
    forms::TextBox *ys[] = { nullptr, &N20Y, &N09Y, &YUEY, &RIY, &XQY, &SFY, &MIAOY };
    for (int i = 0; i < 8; ++i) {
        clock->addWidget(label(fields[i][0], fields[i][1]), 0, i);
        clock->addWidget(xs[i]->widget(), 1, i);
        if (ys[i])
            clock->addWidget(ys[i]->widget(), 2, i);
    }
    clock->addWidget(Command18.widget(), 1, 8);
    clock->addWidget(Command29.widget(), 2, 8);
    Command18.setToolTipText(QStringLiteral("Look  the effect of date_time"));
    Command29.setToolTipText(QStringLiteral("Send TIME(X,Y) to LED"));
    grid->addLayout(clock, 1, 0, 1, 3);

    // LED attributes.
    auto *attributes = new QGridLayout;
    attributes->addWidget(label("LED板類型,下左移,  固定上滾,左移延時,顯示延時,1~8倒列,流水, "
                                "Erase,Write"),
        0, 0, 1, 9);
    forms::Control *row[] = { &Combo3, &XZY, &GDSG, &ZYYS, &XSYS, &D0D7, &JZCPU, &bak1, &bak2 };
    for (int i = 0; i < 9; ++i)
        attributes->addWidget(row[i]->widget(), 1, i);
    attributes->addWidget(Command31.widget(), 1, 9);
    grid->addLayout(attributes, 2, 0, 1, 3);

    // Display zones.
    auto *zones = new QGridLayout;
    zones->addWidget(Label16.widget(), 0, 0);
    zones->addWidget(Label19.widget(), 1, 0);
    forms::TextBox *flip[] = { &FYQX0, &FYQY0, &FYQX1, &FYQY1 };
    forms::TextBox *main[] = { &ZXQX0, &ZXQY0, &ZXQX1, &ZXQY1 };
    for (int i = 0; i < 4; ++i) {
        zones->addWidget(flip[i]->widget(), 0, i + 1);
        zones->addWidget(main[i]->widget(), 1, i + 1);
    }
    zones->addWidget(FYQXY.widget(), 0, 5);
    zones->addWidget(ZXQXY.widget(), 1, 5);
    zones->addWidget(label("整屏"), 2, 0);
    zones->addWidget(LEDX.widget(), 2, 1);
    zones->addWidget(LEDY.widget(), 2, 2);
    zones->addWidget(Command33.widget(), 2, 3, 1, 2);
    zones->addWidget(Command34.widget(), 2, 5);
    zones->addWidget(XY.widget(), 2, 6);
    FYQXY.setToolTipText(QStringLiteral("點擊 這選擇翻頁區"));
    ZXQXY.setToolTipText(QStringLiteral("點擊這 選擇主顯區"));
    grid->addLayout(zones, 3, 0, 1, 3);

    // Storage capacity and the PC-side schedule share one place.
    Label20.setToolTipText(QStringLiteral("雙擊后 選擇翻頁區的幕數,可得到存儲量"));
    grid->addWidget(Label20.widget(), 4, 0);
    auto *schedule = new QGridLayout(Frame3.widget());
    schedule->addWidget(label(texts::timingLegend), 0, 0, 1, 5);
    schedule->addWidget(TIMING.widget(), 1, 0, 1, 5);
    schedule->addWidget(SEND.widget(), 2, 0);
    schedule->addWidget(Label12.widget(), 2, 1);
    schedule->addWidget(Command15.widget(), 2, 2, 1, 3);
    schedule->addWidget(Command12.widget(), 3, 0);
    schedule->addWidget(Command13.widget(), 3, 1);
    schedule->addWidget(Command14.widget(), 3, 2);
    schedule->addWidget(Command16.widget(), 3, 3);
    // Its texts, tooltips and font come with its commands (timing.cpp).
    grid->addWidget(Frame3.widget(), 5, 0, 1, 2);
    // Text1 lies over the frame's table, below its caption: the caption stays there to be
    // pressed and dropped on itself, which uncovers the table (Frame3_DragDrop).
    auto *capacity = new QVBoxLayout;
    capacity->setContentsMargins(0, Frame3.widget()->contentsMargins().top(), 0, 0);
    capacity->addWidget(Text1.widget());
    grid->addLayout(capacity, 5, 0, 1, 2);
    Text1.setVisible(false);

    // Segment table.
    auto *segments = new QGridLayout(Frame4.widget());
    segments->addWidget(
        label("段號:開始--結束幕", "THE FIRST FRAME =000-000 THEN SHOW ALL LED INFO "), 0, 0, 1, 3);
    segments->addWidget(FD.widget(), 1, 0, 1, 3);
    segments->addWidget(Option1.widget(), 2, 0);
    segments->addWidget(Option2.widget(), 2, 1);
    segments->addWidget(xzfd.widget(), 2, 2);
    segments->addWidget(Check1.widget(), 3, 0);
    segments->addWidget(Command19.widget(), 3, 1);
    segments->addWidget(Command20.widget(), 3, 2);
    segments->addWidget(Command23.widget(), 4, 0);
    segments->addWidget(Command25.widget(), 4, 1);
    segments->addWidget(Command22.widget(), 4, 2);
    Option1.setToolTipText(QStringLiteral("001~100 段"));
    Option1.setValue(true);
    Option2.setToolTipText(QStringLiteral("可選1~256段"));
    xzfd.setText(QStringLiteral("256"));
    xzfd.setMaxLength(3);
    xzfd.setToolTipText(QStringLiteral("輸入段:  1<段<512"));
    Check1.setToolTipText(QStringLiteral("選全部幕數大於256,須發送2字節,否則發送1字節;"));
    Command19.setToolTipText(QStringLiteral("LOAD (*.PLY) TIMING FILE"));
    Command20.setToolTipText(QStringLiteral("SAVE AS (*.PLY)"));
    Command25.setToolTipText(QStringLiteral("CLEAR ALL TIMING MESSAGE"));
    Frame4.setEnabled(false);
    grid->addWidget(Frame4.widget(), 4, 2, 2, 1);

    // Controller timing table.
    auto *timing = new QGridLayout(Frame1.widget());
    timing->addWidget(DS.widget(), 0, 0, 1, 3);
    timing->addWidget(Command4.widget(), 1, 0);
    timing->addWidget(Command8.widget(), 1, 1);
    timing->addWidget(Command6.widget(), 1, 2);
    timing->addWidget(Command7.widget(), 2, 0);
    timing->addWidget(Command9.widget(), 2, 1);
    timing->addWidget(Command10.widget(), 2, 2);
    DS.widget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    DS.setText(QStringLiteral("0___00:30_001-001\r\n"));
    DS.setToolTipText(QStringLiteral("第1行=000-000是不 定時;=xxx這行表示關閉LED;"));
    Frame1.setToolTipText(QStringLiteral("NO.=WEEK(01=MONDAY)"));
    Command8.setToolTipText(QStringLiteral("發送后 LED無定時"));
    Command6.setToolTipText(QStringLiteral("加入 1行"));
    Command9.setToolTipText(QStringLiteral("保存 (*.PLY)"));
    Command10.setToolTipText(QStringLiteral("調入(*.PLY) TIMING FILE"));
    Frame1.setEnabled(false);
    grid->addWidget(Frame1.widget(), 0, 3, 6, 1);

    // The whole window.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Command35.widget());
    bottom->addWidget(Command32.widget());
    bottom->addWidget(Command36.widget());
    bottom->addWidget(Command11.widget());
    Command35.setToolTipText(QStringLiteral("發:分區+屬性+時鐘+字庫"));
    Command32.setToolTipText(
        QStringLiteral("保存 本界面的全部設置  ,最好再在主界面點[保存 文字];"));
    Command36.setVisible(false);
    grid->addLayout(bottom, 6, 0, 1, 4);

    disable({ &Command36, &Command11 });

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Form2Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(areas);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(scroll);
    // Opened as narrow as the areas can be laid out; the screen may take some of that away.
    resize(areasSize(0));
    areas->installEventFilter(this);
    // The timing area's legend, tips and commands come with the area.
    setupTiming();
}

// The room the areas take at `width` or, where they need more, at their least width: as high
// as they are laid out at that width, their boxes as high as they ask to be.
QSize Form2::areasSize(int width) const
{
    const QSize least = m_areas->minimumSizeHint();
    const int w = qMax(width, least.width());
    return { w, qMax(least.height(), m_areas->heightForWidth(w)) };
}

// An area shown or a caption grown makes the areas larger: the window grows with them as far
// as the screen lets it, and they scroll beyond that.
void Form2::growWithAreas()
{
    const QSize wanted = size().expandedTo(areasSize(width()));
    if (wanted == size())
        return;
    resize(wanted);
    if (isVisible())
        forms::fitShown(this);
}

void Form2::connectHandlers()
{
    connect(&Timer1, &forms::FormTimer::tick, this, &Form2::Timer1_Timer);
    connect(&Command22, &forms::CommandButton::clicked, this, &Form2::Command22_Click);
    connect(&Command24, &forms::CommandButton::clicked, this, &Form2::Command24_Click);
    connect(&Command28, &forms::CommandButton::clicked, this, &Form2::Command28_Click);
    connect(&Command30, &forms::CommandButton::clicked, this, &Form2::Command30_Click);
    connect(&Command32, &forms::CommandButton::clicked, this, &Form2::Command32_Click);
    connect(&Command31, &forms::CommandButton::clicked, this, &Form2::Command31_Click);
    connect(&Command33, &forms::CommandButton::clicked, this, &Form2::Command33_Click);
    connect(&Command34, &forms::CommandButton::clicked, this, &Form2::Command34_Click);
    connect(&Command35, &forms::CommandButton::clicked, this, &Form2::Command35_Click);
    connect(&Command18, &forms::CommandButton::clicked, this, &Form2::Command18_Click);
    connect(&Command29, &forms::CommandButton::clicked, this, &Form2::Command29_Click);
    connect(&Command26, &forms::CommandButton::clicked, this, &Form2::Command26_Click);
    connect(&Command27, &forms::CommandButton::clicked, this, &Form2::Command27_Click);
    connect(&FYQXY, &forms::Label::dblClick, this, &Form2::FYQXY_DblClick);
    connect(&ZXQXY, &forms::Label::clicked, this, &Form2::ZXQXY_Click);
    connect(&Label16, &forms::Label::dblClick, this, &Form2::Label16_DblClick);
    connect(&Label19, &forms::Label::dblClick, this, &Form2::Label19_DblClick);
    connect(&Label20, &forms::Label::dblClick, this, &Form2::Label20_DblClick);
    connect(&Text3, &forms::TextBox::changed, this, &Form2::Text3_Change);
    connect(&ZXQX0, &forms::TextBox::changed, this, &Form2::ZXQX0_Change);
    connect(&ZXQY0, &forms::TextBox::changed, this, &Form2::ZXQY0_Change);
    connect(&Combo3, &forms::ComboBox::changed, this, &Form2::Combo3_Change);
    connect(&Combo3, &forms::Control::lostFocus, this, &Form2::Combo3_LostFocus);
    for (forms::TextBox *b : { &LEDX, &LEDY, &ZKLX, &ZKYS })
        b->widget()->installEventFilter(this);
    Frame3.widget()->installEventFilter(this);
    connectTables();
}

// The text boxes' double clicks, the drag of Frame3 onto itself, and the areas' new sizes.
bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_areas && event->type() == QEvent::LayoutRequest)
        growWithAreas();
    // The type first: events reach here while the window's controls are being destroyed.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && watched == Frame3.widget()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        // A press on a control of the frame, passed on to the frame, is no press on the frame.
        const bool onSurface = !Frame3.widget()->childAt(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            m_frame3Pressed = onSurface;
        } else if (m_frame3Pressed) {
            m_frame3Pressed = false;
            // The drop lands on what lies under the pointer: the frame only where no control
            // and no box over it is in the way.
            if (childAt(mapFromGlobal(mouse->globalPosition().toPoint())) == Frame3.widget())
                Frame3_DragDrop();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == LEDX.widget())
            LEDX_DblClick();
        else if (watched == LEDY.widget())
            LEDY_DblClick();
        else if (watched == ZKLX.widget())
            ZKLX_DblClick();
        else if (watched == ZKYS.widget())
            ZKYS_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}
