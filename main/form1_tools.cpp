/*
 * Lays out and runs the line and box tool over the preview picture. connectTools places the
 * controls and then wires them; afterwards the corner boxes, the style box and the colour box
 * together describe one shape. A corner edit reaches REDRAWSHAPE only while AAA is 255, and the
 * redraw also passes the corners on to the settings window. The snapshot buttons save the canvas
 * and step back and forward through m_snapshots, whose caption is read again after each step.
 */
#include "core/drawing/drawing_texts.h"
#include "core/drawing/shapes.h"
#include "core/drawing/tool_files.h"
#include "forms/dialogs.h"
#include "forms/mousewatch.h"
#include "main/form1.h"
#include "main/form2.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The line and box tool lies over the page-record boxes while it is shown.
void Form1::placeTools()
{
    Frame2.move(290, 0, 470, 62);
    Frame2.setVisible(false);
    HYS.move(4, 32, 54, 22);
    HYS.setText(QStringLiteral("255"));
    HYS.setToolTipText(drawing::kColourTip);
    HTX.move(60, 32, 26, 22);
    // The blank is a style of its own: by the tooltip a blank draws a line, B a frame and BF a
    // filled frame, so the tool starts on the line.
    HTX.setText(QStringLiteral(" "));
    HTX.setToolTipText(QStringLiteral("\" \"=線 B=框 BF=實心框"));
    Label17.move(90, 14, 260, 16);
    struct Corner {
        forms::TextBox &box;
        forms::CommandButton &dec;
        forms::CommandButton &add;
        const char *start;
        const QString &tip;
    };
    const Corner corners[] = {
        { PX0, PX0DEC, PX0ADD, "0000", drawing::kX0Tip },
        { PY0, PY0DEC, PY0ADD, "0000", drawing::kY0Tip },
        { PX1, PX1DEC, PX1ADD, "0128", drawing::kX1Tip },
        { PY1, PY1DEC, PY1ADD, "0032", drawing::kY1Tip },
    };
    // A group is 14 + 38 + 14 = 66 dots wide and the step of 68 leaves a gap of 2. The groups
    // start at 90, 158, 226 and 294; the last one ends at 294 + 52 + 14 = 360, just before the
    // buttons at 364. A wider box needs a larger step and moves those buttons too.
    int x = 90;
    for (const Corner &c : corners) {
        c.dec.move(x, 32, 14, 22);
        c.box.move(x + 14, 32, 38, 22);
        c.add.move(x + 52, 32, 14, 22);
        c.box.setMaxLength(4);
        c.box.setText(QString::fromUtf8(c.start));
        c.box.setToolTipText(c.tip);
        x += 68;
    }
    Command3.move(364, 10, 50, 22);
    Command3.setToolTipText(drawing::kSaveTip);
    Command4.move(364, 34, 24, 22);
    Command4.setToolTipText(drawing::kBackTip);
    Command5.move(390, 34, 24, 22);
    Command5.setToolTipText(drawing::kForwardTip);
    Command2.move(418, 10, 46, 46);
    Command2.setToolTipText(drawing::kCloseTip);

    ZB.move(0, 0, 88, 40);
    ZB.setVisible(false);
    // plainTextEdit() can give null; the box then keeps its normal colour.
    if (QPlainTextEdit *edit = ZB.plainTextEdit())
        edit->setStyleSheet(QStringLiteral("color: red;"));
}

void Form1::connectTools()
{
    // Comes before the connections, so the start texts written there do not run the change
    // handlers connected below.
    placeTools();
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
    // A QTextEdit gets its mouse events on the viewport, so a watch on the edit widget itself
    // would miss the presses over the text.
    auto *editor = new forms::MouseWatch(Rich1.textEdit()->viewport(), this);
    connect(editor, &forms::MouseWatch::mouseDown, this, &Form1::Rich1_MouseDown);
}

void Form1::HBG_Click()
{
    // With AAA at 0, cornerChanged ignores corner edits: they change the numbers in the boxes and
    // draw nothing until AAA becomes 255.
    AAA = 0;
    form2().setPreviewMouseMode(drawing::kModeDraw);
    Frame2.setVisible(true);
    Frame2.widget()->raise();
    // The reset has to precede the caption, which is read from the state of the snapshots.
    m_snapshots.reset(PPATH);
    Command3.setCaption(m_snapshots.saveCaption());
    forms::beep();
}

// Opens the same tool with the frame style and the given colour already set. Unlike HBG_Click it
// leaves the snapshots, their caption and the preview's mouse mode as they are.
void Form1::showZonePicking(const QString &colour)
{
    HTX.setText(QStringLiteral("B"));
    HYS.setText(colour);
    AAA = 0;
    Frame2.setVisible(true);
    Frame2.widget()->raise();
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
    // Works on the canvas in memory; the refresh at the end brings the result to the screen.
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
    // Writing the normalized text raises the change event again. The comparison ends that
    // recursion: the nested call finds nothing left to correct and writes nothing.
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
    // 16777215 (0xFFFFFF) is still passed on, while 16777216 or a negative number becomes 0. The
    // range check must come before the cast, which would turn a negative number into a huge
    // colour.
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
    // The shape is built from the boxes as they read now, so a press on a corner's step button and
    // a typed number lead to the same drawing.
    const drawing::Shape shape = drawing::shapeFromBoxes(
        PX0.text(), PY0.text(), PX1.text(), PY1.text(), HYS.text(), HTX.text());
    drawing::redrawShape(Picture1.canvas(), PPATH, shape);
    Picture1.refresh();
    Form2 &settings = form2();
    // The mode is read once and used for both calls, so the start and the end go to the same zone.
    const QString mode = settings.previewMouseMode();
    settings.setPickedZoneStart(
        mode, drawing::zoneColumnText(shape.x0), drawing::zoneRowText(shape.y0));
    settings.setPickedZoneEnd(
        mode, drawing::zoneColumnText(shape.x1), drawing::zoneRowText(shape.y1));
}
