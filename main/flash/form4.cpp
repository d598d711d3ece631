#include "main/flash/form4.h"

#include "core/flash/flash_settings.h"
#include "core/lang/numbers.h"
#include "core/transfer/send_all_pages.h"
#include "forms/dialogs.h"
#include "forms/pointer.h"
#include "forms/screenfit.h"
#include "main/texts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <cmath>
#include <iterator>

namespace
{

constexpr int kMovieTop = 40;
constexpr int kBoxWidth = 44;
constexpr int kBoxGap = 4;

// The heads of the visible boxes as Label1's caption gives them, in the boxes' order.
const char *const kHeads[] = { "總幕數", "開始幕", "結束幕", "X起點", "Y起點", "寬 度", "高 度" };

// A box's number as a whole number of dots, as a place or a size takes it.
int dots(const QString &text)
{
    const double v = lang::roundHalfEven(lang::val(text));
    if (!std::isfinite(v))
        return 0;
    return int(qBound(-1000000.0, v, 1000000.0));
}

} // namespace

#define KX_BOX(n) n(this, QStringLiteral(#n))
#define KX_BUTTON(n) n(this, QStringLiteral(#n), QString())

// A window of its own, not one that belongs to the main window: the window system would keep
// one that belongs to it above it, over its preview.
Form4::Form4(FlashHostLink &main, std::unique_ptr<forms::MoviePlayer> player)
    : QWidget(nullptr,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_player(std::move(player))
    , KX_BUTTON(Command1)
    , KX_BUTTON(Command2)
    , KX_BUTTON(Command3)
    , KX_BUTTON(Command4)
    , KX_BUTTON(Command5)
    , KX_BUTTON(Command6)
    , KX_BUTTON(Command7)
    , KX_BOX(ZMS)
    , KX_BOX(DQM)
    , KX_BOX(JSM)
    , KX_BOX(SUDU)
    , KX_BOX(XSFS)
    , KX_BOX(XSXXX)
    , KX_BOX(XSYYY)
    , KX_BOX(CDXXX)
    , KX_BOX(GDYYY)
    , Command9(this, QStringLiteral("Command9"), QStringLiteral("保存設置"))
    , Label1(this, QStringLiteral("Label1"),
          QStringLiteral("總幕數    開始幕 結束幕     X起點 Y起點  寬 度   高 度 "))
    , Label2(this, QStringLiteral("Label2"), QStringLiteral("HELP"))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(texts::flashCaption);
    m_player->widget()->setParent(this);
    m_player->widget()->setObjectName(QStringLiteral("Flash1"));
    layoutControls();

    connect(&Command1, &forms::CommandButton::clicked, this, &Form4::Command1_Click);
    connect(&Command2, &forms::CommandButton::clicked, this, &Form4::Command2_Click);
    connect(&Command3, &forms::CommandButton::clicked, this, &Form4::Command3_Click);
    connect(&Command4, &forms::CommandButton::clicked, this, &Form4::Command4_Click);
    connect(&Command5, &forms::CommandButton::clicked, this, &Form4::Command5_Click);
    connect(&Command6, &forms::CommandButton::clicked, this, &Form4::Command6_Click);
    connect(&Command7, &forms::CommandButton::clicked, this, &Form4::Command7_Click);
    connect(&Command9, &forms::CommandButton::clicked, this, &Form4::Command9_Click);
    connect(&DQM, &forms::TextBox::changed, this, &Form4::DQM_Change);
    connect(&JSM, &forms::TextBox::changed, this, &Form4::JSM_Change);
    connect(&CDXXX, &forms::TextBox::changed, this, &Form4::CDXXX_Change);
    connect(&GDYYY, &forms::TextBox::changed, this, &Form4::GDYYY_Change);
    connect(&Label2, &forms::Label::clicked, this, &Form4::Label2_Click);
    CDXXX.lineEdit()->installEventFilter(this);
    GDYYY.lineEdit()->installEventFilter(this);
}

Form4::~Form4() = default;

void Form4::layoutControls()
{
    struct Button {
        forms::CommandButton &button;
        QStyle::StandardPixmap picture;
        const char *tip;
    };
    const Button buttons[] = {
        { Command1, QStyle::SP_DialogOpenButton, "調入FLASH文件(*.SWF)" },
        { Command2, QStyle::SP_MediaStop, "停止播放" },
        { Command3, QStyle::SP_MediaPlay, "播放FLASH動畫" },
        { Command4, QStyle::SP_ArrowDown, "COPY到LED預覽框看效果" },
        { Command5, QStyle::SP_MediaSeekBackward, "前一幕" },
        { Command6, QStyle::SP_MediaSeekForward, "下一幕" },
        { Command7, QStyle::SP_DesktopIcon, "選背景色(紅和藍色是反的)" },
    };
    int x = 0;
    for (const Button &b : buttons) {
        b.button.move(x, 2, 34, 34);
        if (auto *push = qobject_cast<QPushButton *>(b.button.widget()))
            push->setIcon(style()->standardIcon(b.picture));
        b.button.setToolTipText(QString::fromUtf8(b.tip));
        x += 36;
    }

    struct Box {
        forms::TextBox &box;
        const char *text;
        const char *tip;
    };
    const Box boxes[] = {
        { ZMS, "1", "FLASH的總幕數" },
        { DQM, "1", "FLASH當前幕也是開始幕;(有效時,開始<=結束幕)" },
        { JSM, "0", "實際的FLASH結束幕 如=0 不發送動畫" },
        { XSXXX, "0", "在LED預覽區的X坐標" },
        { XSYYY, "0", "在LED預覽區的Y坐標" },
        { CDXXX, "320", "FLASH寬度" },
        { GDYYY, "177", "FLASH高度" },
        { SUDU, "0", "0~255:選0,1,2,3,4,5,6,7,8,9" },
        { XSFS, "2", "對應顯示屏方式的相應序號" },
    };
    for (const Box &b : boxes) {
        b.box.setText(QString::fromUtf8(b.text));
        b.box.setToolTipText(QString::fromUtf8(b.tip));
    }
    // Speed and display mode are kept in the settings file only.
    SUDU.setVisible(false);
    XSFS.setVisible(false);

    // Label1 heads the seven visible boxes. Its caption spaces the heads for a face
    // whose blanks are half a character wide; drawn as it stands, heads one blank apart
    // run together. Each head is drawn centred over its own box instead (paintHeads).
    const int left = x + 4;
    const int labelHeight = qMax(16, Label1.widget()->fontMetrics().height());
    forms::TextBox *const columns[] = { &ZMS, &DQM, &JSM, &XSXXX, &XSYYY, &CDXXX, &GDYYY };
    const int count = int(std::size(columns));
    for (int i = 0; i < count; ++i)
        columns[i]->move(left + i * (kBoxWidth + kBoxGap), labelHeight, kBoxWidth,
            qMin(22, kMovieTop - labelHeight));
    const int right = left + count * (kBoxWidth + kBoxGap) - kBoxGap;
    Label1.move(left, 0, right - left, labelHeight);
    Label1.label()->installEventFilter(this);
    const int saveWidth = qMax(70, Command9.widget()->sizeHint().width());
    Command9.move(right + 6, 8, saveWidth, 26);
    const int helpWidth = Label2.widget()->sizeHint().width() + 4;
    Label2.move(right + 6 + saveWidth + 8, 12, helpWidth, 18);
    m_player->widget()->move(0, kMovieTop);
    resize(right + 6 + saveWidth + 8 + helpWidth + 4, kMovieTop + 177 + 4);
}

// Where the window opens: below the main window's preview, else beside it, else above it,
// whichever lies inside the screen without covering the preview. The operator watches both
// while the frames go out, and the window's help asks to keep both uncovered.
void Form4::placeOffPreview()
{
    const QWidget *preview = m_main.previewWidget();
    const QScreen *screen = preview ? preview->screen() : nullptr;
    if (!preview || !screen)
        return;
    const QRect shown(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    const QRect area = screen->availableGeometry();
    const QWindow *mainWindow = preview->window()->windowHandle();
    const QMargins m = mainWindow ? mainWindow->frameMargins() : QMargins();
    const QSize frame(width() + m.left() + m.right(), height() + m.top() + m.bottom());
    const int gap = 8;
    const QPoint candidates[] = {
        { shown.left(), shown.bottom() + 1 + gap },
        { shown.right() + 1 + gap, shown.top() },
        { shown.left(), shown.top() - gap - frame.height() },
    };
    QRect place = forms::fitInto(QRect(candidates[0], frame), area);
    for (const QPoint &at : candidates) {
        const QRect fitted = forms::fitInto(QRect(at, frame), area);
        if (!fitted.intersects(shown)) {
            place = fitted;
            break;
        }
    }
    move(place.topLeft());
}

QString Form4::settingsPath() const
{
    return m_main.programFolder() + flash::settingsFileName;
}

void Form4::Form_Load()
{
    const QStringList lines = flash::readSettings(settingsPath());
    const QString movie
        = lines.isEmpty() ? m_main.programFolder() + flash::defaultMovie : lines.at(0);
    forms::TextBox *const boxes[] = { &DQM, &JSM, &SUDU, &XSFS, &XSXXX, &XSYYY, &CDXXX, &GDYYY };
    // The movie is given to the control first, as the file names it; the boxes follow.
    loadMovie(movie);
    for (int i = 1; i < lines.size(); ++i)
        boxes[i - 1]->setText(lines.at(i));
    m_player->play();
    placeMovie();
    ZMS.setText(QString::number(m_player->totalFrames()));
    m_player->setBackgroundColor(255);
    placeOffPreview();
    show();
}

// A movie that cannot be shown says why in the caption, after the frame count.
void Form4::loadMovie(const QString &path)
{
    const forms::HourglassWhile loading;
    const forms::MovieLoad loaded = m_player->load(path);
    m_movieError = loaded.text;
    showCaption();
}

void Form4::showCaption()
{
    if (m_movieError.isEmpty())
        setWindowTitle(m_caption);
    else
        setWindowTitle(m_caption + QStringLiteral(": ") + m_movieError);
}

void Form4::Form_Unload()
{
    m_main.form4Unloaded();
}

void Form4::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
}

bool Form4::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == Label1.label())
        return paintHeads();
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == CDXXX.lineEdit())
            CDXXX_DblClick();
        else if (watched == GDYYY.lineEdit())
            GDYYY_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}

// Each head of the caption over its box; a caption that lacks one is drawn as it stands.
bool Form4::paintHeads()
{
    QLabel *label = Label1.label();
    const QString caption = Label1.caption();
    QList<QString> heads;
    qsizetype from = 0;
    for (const char *h : kHeads) {
        const QString head = QString::fromUtf8(h);
        from = caption.indexOf(head, from);
        if (from < 0)
            return false;
        heads.append(head);
        from += head.size();
    }
    QPainter painter(label);
    painter.setPen(label->palette().color(label->foregroundRole()));
    for (qsizetype i = 0; i < heads.size(); ++i) {
        const QRect column(
            int(i) * (kBoxWidth + kBoxGap) - kBoxGap, 0, kBoxWidth + 2 * kBoxGap, label->height());
        painter.drawText(column, Qt::AlignCenter, heads[i]);
    }
    return true;
}

void Form4::placeMovie()
{
    m_player->widget()->setGeometry(
        0, kMovieTop, qMax(0, dots(CDXXX.text())), qMax(0, dots(GDYYY.text())));
    m_player->widget()->setVisible(true);
}

QImage Form4::moviePicture(int width, int height)
{
    QImage picture(qMax(0, width), qMax(0, height), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawImage(0, 0, m_player->grab());
    return picture;
}

int Form4::framesToSend() const
{
    if (!m_movieError.isEmpty() || m_player->totalFrames() <= 0)
        return 0;
    return transfer::flashFrameCount(lang::val(DQM.text()), lang::val(JSM.text()));
}

namespace
{
int wholeDots(const QString &text)
{
    const double v = lang::roundHalfEven(lang::val(text));
    return int(qBound(-1000000.0, v, 1000000.0));
}
} // namespace

QImage Form4::signPicture()
{
    return moviePicture(wholeDots(m_main.signLength()), wholeDots(m_main.signHeight()));
}

QPoint Form4::copyPosition() const
{
    return { wholeDots(XSXXX.text()), wholeDots(XSYYY.text()) };
}

int Form4::firstFrame() const
{
    return flash::firstFrameIndex(DQM.text());
}

// The Flash mode going on: a red background, the control at the sign's size, and the size
// boxes, whose change places it.
void Form4::showForSign(const QString &length, const QString &height)
{
    m_player->setBackgroundColor(255);
    m_player->widget()->resize(qMax(0, int(lang::roundHalfEven(lang::val(length)))),
        qMax(0, int(lang::roundHalfEven(lang::val(height)))));
    CDXXX.setText(length);
    GDYYY.setText(height);
    show();
}

void Form4::Command1_Click()
{
    forms::FileDialogRequest request;
    request.fileName = m_main.programFolder() + texts::flashPreset;
    request.filter = texts::flashFilter;
    request.filterIndex = 1;
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    placeMovie();
    // Cancel loads nothing, not even the preset LOVE.SWF: the movie stays as it was.
    if (!chosen || chosen->isEmpty())
        return;
    loadMovie(*chosen);
    ZMS.setText(QString::number(m_player->totalFrames()));
    if (!m_movieError.isEmpty())
        forms::msgBox(m_movieError);
    show();
}

void Form4::Command2_Click()
{
    m_player->stop();
}

void Form4::Command3_Click()
{
    m_player->play();
}

void Form4::Command4_Click()
{
    m_main.showMovieFrame(signPicture(), copyPosition(), true);
}

void Form4::Command5_Click()
{
    m_player->back();
    DQM.setText(QString::number(m_player->currentFrame()));
}

void Form4::Command6_Click()
{
    m_player->forward();
    DQM.setText(QString::number(m_player->currentFrame()));
}

// The dialog's colour number goes to the control unchanged, red and blue exchanged as the
// button's tooltip warns.
void Form4::Command7_Click()
{
    m_player->setBackgroundColor(forms::dialogs().color(m_player->backgroundColor()));
}

void Form4::Command9_Click()
{
    const QStringList values = { m_player->movie(), DQM.text(), JSM.text(), SUDU.text(),
        XSFS.text(), XSXXX.text(), XSYYY.text(), CDXXX.text(), GDYYY.text() };
    QString error;
    if (!flash::writeSettings(settingsPath(), values, &error)) {
        forms::msgBox(texts::flashNotSaved + error);
        return;
    }
    forms::msgBox(texts::flashSaved);
}

void Form4::showFrameCount()
{
    m_caption = flash::frameCaption(DQM.text(), JSM.text());
    showCaption();
}

void Form4::DQM_Change()
{
    showFrameCount();
}

void Form4::JSM_Change()
{
    showFrameCount();
}

void Form4::CDXXX_Change()
{
    placeMovie();
}

void Form4::GDYYY_Change()
{
    placeMovie();
}

void Form4::CDXXX_DblClick()
{
    CDXXX.setText(m_main.signLength());
    GDYYY.setText(m_main.signHeight());
    placeMovie();
}

void Form4::GDYYY_DblClick()
{
    CDXXX_DblClick();
}

void Form4::Label2_Click()
{
    forms::msgBox(texts::flashHelp, forms::MessageButtons::Ok, texts::flashHelpTitle);
}
