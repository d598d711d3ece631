#include "core/drawing/drawing_texts.h"
#include "core/drawing/shapes.h"
#include "core/drawing/tool_files.h"
#include "forms/dialogs.h"
#include "forms/mousewatch.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/form1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

// The tool's boxes start with the colour, the line style and the corners of a shape over the
// whole page; they keep what the operator or a zone pick puts in them while the tool is hidden.
void Form1::setUpTools()
{
    Frame2.setVisible(false);
    HYS.setText(QStringLiteral("255"));
    HYS.setToolTipText(texts::toolColourTip);
    HTX.setText(QStringLiteral(" "));
    HTX.setToolTipText(QStringLiteral("\" \"=線 B=框 BF=實心框"));
    struct Corner {
        forms::TextBox &box;
        const char *start;
        const QString &tip;
    };
    const Corner corners[] = {
        { PX0, "0000", texts::toolX0Tip },
        { PY0, "0000", texts::toolY0Tip },
        { PX1, "0128", texts::toolX1Tip },
        { PY1, "0032", texts::toolY1Tip },
    };
    for (const Corner &c : corners) {
        c.box.setMaxLength(4);
        c.box.setText(QString::fromUtf8(c.start));
        c.box.setToolTipText(c.tip);
    }
    Command3.setToolTipText(texts::toolSaveTip);
    Command4.setToolTipText(texts::toolBackTip);
    Command5.setToolTipText(texts::toolForwardTip);
    Command2.setToolTipText(texts::toolCloseTip);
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
    settingsWindow().setPreviewMouseMode(texts::previewModeDraw);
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
