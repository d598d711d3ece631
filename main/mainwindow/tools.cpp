#include "core/canvas/font_faces.h"
#include "core/drawing/drawing_texts.h"
#include "core/drawing/shapes.h"
#include "core/drawing/tool_files.h"
#include "forms/dialogs.h"
#include "forms/mousewatch.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/form1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace
{

// The width a one-line box needs to show `text` whole: the text, the frame and the box's own
// margins on both sides, and the cursor.
int boxWidthFor(const forms::TextBox &box, const QString &text)
{
    const QWidget *w = box.widget();
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    return w->fontMetrics().horizontalAdvance(text) + 2 * frame + 2 * 2 + 1;
}

// The width a button needs to show `caption` whole.
int buttonWidthFor(const forms::CommandButton &button, const QString &caption)
{
    const QWidget *w = button.widget();
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    return w->fontMetrics().horizontalAdvance(caption) + 2 * frame + 4;
}

int buttonWidthFor(const forms::CommandButton &button)
{
    return buttonWidthFor(button, button.caption());
}

} // namespace

// The tool's boxes start with the colour, the line style and the corners of a shape over the
// whole page; they keep what the operator or a zone pick puts in them while the tool is hidden.
void Form1::setUpTools()
{
    Frame2.setVisible(false);
    HYS.setText(QStringLiteral("255"));
    HYS.setToolTipText(drawing::kColourTip);
    HTX.setText(QStringLiteral(" "));
    HTX.setToolTipText(QStringLiteral("\" \"=線 B=框 BF=實心框"));
    struct Corner {
        forms::TextBox &box;
        const char *start;
        const QString &tip;
    };
    const Corner corners[] = {
        { PX0, "0000", drawing::kX0Tip },
        { PY0, "0000", drawing::kY0Tip },
        { PX1, "0128", drawing::kX1Tip },
        { PY1, "0032", drawing::kY1Tip },
    };
    for (const Corner &c : corners) {
        c.box.setMaxLength(4);
        c.box.setText(QString::fromUtf8(c.start));
        c.box.setToolTipText(c.tip);
    }
    Command3.setToolTipText(drawing::kSaveTip);
    Command4.setToolTipText(drawing::kBackTip);
    Command5.setToolTipText(drawing::kForwardTip);
    Command2.setToolTipText(drawing::kCloseTip);
}

// The line and box tool lies over the page-record boxes while it is shown, from the display
// mode to the spacing, opaque, and stops short of the page's picture name, which saving a page
// picture changes, and of the preview below, which the tool draws on. The controls it is placed
// by never move, so placing it once, when it is first shown, places it for good.
void Form1::placeTools()
{
    QWidget *frame = Frame2.widget();
    const int left = Combo1.widget()->x() - 2;
    const int right = qMin(LabBMP.widget()->x(), pictureCaption.widget()->x()) - 2;
    Frame2.move(left, 0, right - left, Picture1.widget()->y() - 2);
    frame->setAutoFillBackground(true);

    // Below the caption the heads (Label17), and under them the colour, the style and the four
    // corners, each corner box under its head: the heads line up over them in the face the tool
    // was laid out in, whose blanks are half a character wide. The snapshot and close buttons
    // take the right end, from the caption's row down.
    const QMargins inner = frame->contentsMargins();
    const int headsTop = inner.top();
    QFont faceFont(installedFace(QStringLiteral("新細明體")));
    faceFont.setPointSize(9);
    Label17.widget()->setFont(faceFont);
    const int headsHeight = Label17.widget()->fontMetrics().height();
    const int boxTop = headsTop + headsHeight + 2;
    const int boxHeight = qMin(22, frame->height() - inner.bottom() - boxTop);

    int x = inner.left() + 1;
    const int hysWidth = boxWidthFor(HYS, QStringLiteral("65535"));
    HYS.move(x, boxTop, hysWidth, boxHeight);
    x += hysWidth + 2;
    const int htxWidth = boxWidthFor(HTX, QStringLiteral("BF"));
    HTX.move(x, boxTop, htxWidth, boxHeight);
    x += htxWidth + 3;

    struct Corner {
        forms::TextBox &box;
        forms::CommandButton &dec;
        forms::CommandButton &add;
    };
    const Corner corners[] = {
        { PX0, PX0DEC, PX0ADD },
        { PY0, PY0DEC, PY0ADD },
        { PX1, PX1DEC, PX1ADD },
        { PY1, PY1DEC, PY1ADD },
    };
    const int stepWidth = qMax(buttonWidthFor(PX0DEC), buttonWidthFor(PX0ADD));
    const int cornerBox = qMax(38, boxWidthFor(PX0, QStringLiteral("0000")));
    const int pitch = qMax(68, 2 * stepWidth + cornerBox);
    Label17.move(x, headsTop, 4 * pitch, headsHeight);
    for (const Corner &c : corners) {
        c.dec.move(x, boxTop, stepWidth, boxHeight);
        c.box.move(x + stepWidth, boxTop, cornerBox, boxHeight);
        c.add.move(x + stepWidth + cornerBox, boxTop, stepWidth, boxHeight);
        x += pitch;
    }

    const int buttonsRight = frame->width() - inner.right();
    const int stepped = qMax(buttonWidthFor(Command4), buttonWidthFor(Command5));
    // The snapshot button's caption ends in the slot number, 1 to 9.
    const int saving = buttonWidthFor(Command3, drawing::kSaveCaption + QLatin1Char('9'));
    const int column = std::max({ saving, buttonWidthFor(Command2), 2 * stepped });
    const int columnLeft = buttonsRight - column;
    const int rowHeight = (frame->height() - inner.bottom() - 2) / 3;
    Command3.move(columnLeft, 1, column, rowHeight - 1);
    Command4.move(columnLeft, 1 + rowHeight, column / 2, rowHeight - 1);
    Command5.move(columnLeft + column / 2, 1 + rowHeight, column - column / 2, rowHeight - 1);
    Command2.move(columnLeft, 1 + 2 * rowHeight, column, rowHeight - 1);
}

void Form1::showTools()
{
    if (!m_toolsPlaced) {
        placeTools();
        m_toolsPlaced = true;
    }
    Frame2.setVisible(true);
    Frame2.widget()->raise();
}

// Two lines, the dot and its byte column, wide enough for the largest sign the size boxes take
// (9999 by 999 dots).
void Form1::setUpCoordinateBox()
{
    ZB.setVisible(false);
    QPlainTextEdit *edit = ZB.plainTextEdit();
    if (!edit)
        return;
    edit->setStyleSheet(QStringLiteral("color: red;"));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics = edit->fontMetrics();
    int widest = 0;
    for (const QString &line : drawing::coordinateBoxText(9998, 998).split(QStringLiteral("\r\n")))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int margin = int(std::ceil(edit->document()->documentMargin()));
    const int frameWidth = edit->frameWidth();
    ZB.move(0, 0, widest + 2 * (margin + frameWidth) + 2,
        2 * metrics.lineSpacing() + 2 * (margin + frameWidth) + 2);
}

void Form1::connectTools()
{
    setUpTools();
    setUpCoordinateBox();
    connect(&HTX, &forms::TextBox::changed, this, &Form1::HTX_Change);
    connect(&PX0, &forms::TextBox::changed, this, &Form1::PX0_Change);
    connect(&PY0, &forms::TextBox::changed, this, &Form1::PY0_Change);
    connect(&PX1, &forms::TextBox::changed, this, &Form1::PX1_Change);
    connect(&PY1, &forms::TextBox::changed, this, &Form1::PY1_Change);
    connect(&PX0ADD, &forms::CommandButton::clicked, this, &Form1::PX0ADD_Click);
    connect(&PX0DEC, &forms::CommandButton::clicked, this, &Form1::PX0DEC_Click);
    connect(&PY0ADD, &forms::CommandButton::clicked, this, &Form1::PY0ADD_Click);
    connect(&PY0DEC, &forms::CommandButton::clicked, this, &Form1::PY0DEC_Click);
    connect(&PX1ADD, &forms::CommandButton::clicked, this, &Form1::PX1ADD_Click);
    connect(&PX1DEC, &forms::CommandButton::clicked, this, &Form1::PX1DEC_Click);
    connect(&PY1ADD, &forms::CommandButton::clicked, this, &Form1::PY1ADD_Click);
    connect(&PY1DEC, &forms::CommandButton::clicked, this, &Form1::PY1DEC_Click);
    connect(&Command2, &forms::CommandButton::clicked, this, &Form1::Command2_Click);
    connect(&Command3, &forms::CommandButton::clicked, this, &Form1::Command3_Click);
    connect(&Command4, &forms::CommandButton::clicked, this, &Form1::Command4_Click);
    connect(&Command5, &forms::CommandButton::clicked, this, &Form1::Command5_Click);

    auto *htx = new forms::MouseWatch(HTX.lineEdit(), this);
    connect(htx, &forms::MouseWatch::dblClick, this, &Form1::HTX_DblClick);
    auto *hys = new forms::MouseWatch(HYS.lineEdit(), this);
    connect(hys, &forms::MouseWatch::dblClick, this, &Form1::HYS_DblClick);

    // Moves without a button held show the coordinate box too. The preview keeps its mouse
    // events: passed on to the window's surface, a move would hide the box it just showed.
    Picture1.widget()->setMouseTracking(true);
    Picture1.widget()->setAttribute(Qt::WA_NoMousePropagation);
    m_client->setMouseTracking(true);
    auto *preview = new forms::MouseWatch(Picture1.widget(), this);
    connect(preview, &forms::MouseWatch::mouseDown, this, &Form1::Picture1_MouseDown);
    connect(preview, &forms::MouseWatch::mouseUp, this, &Form1::Picture1_MouseUp);
    connect(preview, &forms::MouseWatch::mouseMove, this, &Form1::Picture1_MouseMove);
    auto *surface = new forms::MouseWatch(m_client, this);
    connect(surface, &forms::MouseWatch::mouseMove, this, &Form1::Form_MouseMove);

    // The right button opens the font dialog; the editor has no menu of its own there.
    Rich1.textEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *editor = new forms::MouseWatch(Rich1.textEdit()->viewport(), this);
    connect(editor, &forms::MouseWatch::mouseDown, this, &Form1::Rich1_MouseDown);
}

void Form1::HBG_Click()
{
    AAA = 0;
    settingsWindow().setPreviewMouseMode(drawing::kModeDraw);
    showTools();
    m_snapshots.reset(PPATH);
    Command3.setCaption(m_snapshots.saveCaption());
    forms::beep();
}

void Form1::Command2_Click()
{
    Frame2.setVisible(false);
}

void Form1::Command3_Click()
{
    m_snapshots.save(Picture1.canvas(), PPATH);
    Command3.setCaption(m_snapshots.saveCaption());
}

void Form1::Command4_Click()
{
    forms::beep();
    m_snapshots.back(Picture1.canvas(), PPATH);
    Command3.setCaption(m_snapshots.saveCaption());
    Picture1.refresh();
}

void Form1::Command5_Click()
{
    forms::beep();
    m_snapshots.forward(Picture1.canvas(), PPATH);
    Command3.setCaption(m_snapshots.saveCaption());
    Picture1.refresh();
}

void Form1::HTX_Change()
{
    const QString normal = drawing::normalizedStyleText(HTX.text());
    if (normal != HTX.text())
        HTX.setText(normal);
}

void Form1::HTX_DblClick()
{
    HTX.setText(drawing::nextStyleText(HTX.text()));
}

// The dialog cannot start from a colour beyond 0..0xFFFFFF (or a box without a number); it
// starts from black then.
void Form1::HYS_DblClick()
{
    const int preset = drawing::boxNumber(HYS.text());
    const uint32_t start = preset >= 0 && preset <= 0xFFFFFF ? uint32_t(preset) : 0;
    HYS.setText(QString::number(forms::dialogs().color(start)));
    forms::beep(3);
}

void Form1::PX0_Change()
{
    cornerChanged();
}

void Form1::PY0_Change()
{
    cornerChanged();
}

void Form1::PX1_Change()
{
    cornerChanged();
}

void Form1::PY1_Change()
{
    cornerChanged();
}

// Between a release and the next press a corner edit moves the shape drawn last.
void Form1::cornerChanged()
{
    if (AAA == 255)
        REDRAWSHAPE();
}

void Form1::REDRAWSHAPE()
{
    const drawing::Shape shape = drawing::shapeFromBoxes(
        PX0.text(), PY0.text(), PX1.text(), PY1.text(), HYS.text(), HTX.text());
    drawing::redrawShape(Picture1.canvas(), PPATH, shape);
    Picture1.refresh();
    SettingsWindowLink &settings = settingsWindow();
    const QString mode = settings.previewMouseMode();
    settings.setPickedZoneStart(
        mode, drawing::zoneColumnText(shape.x0), drawing::zoneRowText(shape.y0));
    settings.setPickedZoneEnd(
        mode, drawing::zoneColumnText(shape.x1), drawing::zoneRowText(shape.y1));
}
