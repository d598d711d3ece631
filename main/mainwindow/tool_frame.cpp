// The line and box tool's frame, laid out the first time it is shown. It only places and shows
// the tool's own controls.
#include "core/canvas/font_faces.h"
#include "core/drawing/drawing_texts.h"
#include "main/mainwindow/form1.h"

#include <QStyle>
#include <algorithm>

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
    // The frame has the room of the boxes it covers and no more, whatever font the desktop gives
    // the program: its controls take the face its column heads are written for, whose blanks are
    // half a character wide, at the size that fits them all side by side.
    QFont face(installedFace(QStringLiteral("新細明體")));
    face.setPointSize(9);
    frame->setFont(face);

    // Below the caption the heads (Label17), and under them the colour, the style and the four
    // corners. The snapshot and close buttons take the right end, from the caption's row down.
    const QMargins inner = frame->contentsMargins();
    const QFontMetrics metrics = frame->fontMetrics();
    const int headsTop = inner.top();
    const int headsHeight = metrics.height();
    const int boxTop = headsTop + headsHeight + 2;
    const int boxHeight = qMin(22, frame->height() - inner.bottom() - boxTop);

    int x = inner.left() + 1;
    const int hysWidth = boxWidthFor(HYS, QStringLiteral("65535"));
    HYS.move(x, boxTop, hysWidth, boxHeight);
    x += hysWidth + 2;
    const int htxWidth = boxWidthFor(HTX, QStringLiteral("BF"));
    HTX.move(x, boxTop, htxWidth, boxHeight);
    x += htxWidth + 3;

    // Each corner box stands under its head, its - and + buttons beside it; where two heads are
    // closer than a corner is wide, the later corner moves right.
    struct Corner {
        const char *head;
        forms::TextBox &box;
        forms::CommandButton &dec;
        forms::CommandButton &add;
    };
    const Corner corners[] = {
        { "X0", PX0, PX0DEC, PX0ADD },
        { "Y0", PY0, PY0DEC, PY0ADD },
        { "X1", PX1, PX1DEC, PX1ADD },
        { "Y1", PY1, PY1DEC, PY1ADD },
    };
    const QString heads = Label17.caption();
    const auto headMiddle = [&](const char *head) {
        const QString name = QString::fromLatin1(head);
        return metrics.horizontalAdvance(heads.left(heads.indexOf(name)))
            + metrics.horizontalAdvance(name) / 2;
    };
    const int stepWidth = qMax(buttonWidthFor(PX0DEC), buttonWidthFor(PX0ADD));
    const int cornerBox = boxWidthFor(PX0, QStringLiteral("0000"));
    // From the middle of a corner box to the left end of its - button.
    const int toCornerLeft = stepWidth + cornerBox / 2;
    const int headsLeft = x + toCornerLeft - headMiddle(corners[0].head);
    Label17.move(headsLeft, headsTop, metrics.horizontalAdvance(heads), headsHeight);
    for (const Corner &c : corners) {
        x = qMax(x, headsLeft + headMiddle(c.head) - toCornerLeft);
        c.dec.move(x, boxTop, stepWidth, boxHeight);
        c.box.move(x + stepWidth, boxTop, cornerBox, boxHeight);
        c.add.move(x + stepWidth + cornerBox, boxTop, stepWidth, boxHeight);
        x += 2 * stepWidth + cornerBox;
    }

    const int buttonsRight = frame->width() - inner.right();
    const int stepped = qMax(buttonWidthFor(Command4), buttonWidthFor(Command5));
    // The snapshot button's caption ends in the slot number, 1 to 9.
    const int saving = buttonWidthFor(Command3, texts::toolSaveCaption + QLatin1Char('9'));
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
