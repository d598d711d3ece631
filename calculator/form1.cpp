/*
 * Lays out the calculator window and recomputes its results whenever an input box changes. Text1
 * to Text3 feed the reload value shown in Text4 and Text5; Text6 to Text8 feed the capacities
 * shown in Text9 and Text10. Each handler reads all three inputs of its group afresh, so no values
 * are kept between changes. The constructor sets the start texts before it connects the signals,
 * and that order keeps the result boxes empty at first.
 */
#include "calculator/form1.h"

#include "calculator/calculation.h"
#include "core/lang/numbers.h"
#include "forms/screenfit.h"

#include <QPlainTextEdit>
#include <utility>

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("BAUD RATE & FRAME/PAGE NUMBRE"));
    // The window's face is an 8-point sans serif; the boxes are sized for it.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSize(8);
    setFont(small);
    resize(forms::twips(2970), forms::twips(6045));

    Label1.move(forms::twipsRect(120, 360, 855, 255));
    Text1.move(forms::twipsRect(1200, 240, 1095, 375));
    Label2.move(forms::twipsRect(120, 840, 615, 255));
    Text2.move(forms::twipsRect(1200, 720, 1095, 375));
    Label3.move(forms::twipsRect(120, 1320, 855, 255));
    Text3.move(forms::twipsRect(1200, 1200, 1095, 375));
    Label4.move(forms::twipsRect(120, 1800, 975, 255));
    Text4.move(forms::twipsRect(1200, 1680, 1095, 375));
    Label5.move(forms::twipsRect(120, 2280, 855, 255));
    Text5.move(forms::twipsRect(1200, 2160, 1095, 375));
    // The parent given here owns the line and deletes it with the window.
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setGeometry(0, forms::twips(2640), forms::twips(3960), 1);
    Label6.move(forms::twipsRect(120, 2880, 975, 255));
    Text6.move(forms::twipsRect(1200, 2760, 1095, 375));
    Label7.move(forms::twipsRect(120, 3360, 975, 255));
    Text7.move(forms::twipsRect(1200, 3240, 1095, 375));
    Label8.move(forms::twipsRect(120, 3840, 975, 255));
    Text8.move(forms::twipsRect(1200, 3720, 1095, 375));
    Label9.move(forms::twipsRect(120, 4440, 615, 495));
    Text9.move(forms::twipsRect(600, 4200, 2295, 870));
    Label10.move(forms::twipsRect(120, 5520, 615, 375));
    Text10.move(forms::twipsRect(600, 5280, 2295, 735));
    // The results run to four lines in Text9 and three in Text10; the narrow margin leaves the
    // boxes' height to them.
    for (forms::TextBox *lines : { &Text9, &Text10 })
        lines->plainTextEdit()->document()->setDocumentMargin(1);
    // The card labels reach under their result boxes, which would cover their ends: they
    // stop short of the boxes and break into lines there, taller where the lines need it.
    const std::pair<forms::Label *, forms::TextBox *> cards[]
        = { { &Label9, &Text9 }, { &Label10, &Text10 } };
    // Has to follow the moves above, since it works from the positions they set. Label10, for one,
    // starts at 120 and is 615 wide, so it would reach 735 while its box begins at 600.
    for (const auto &[label, box] : cards) {
        QWidget *l = label->widget();
        const int width = box->widget()->x() - 2 - l->x();
        // heightForWidth gives -1 for a widget whose height does not depend on its width; the
        // maximum then keeps the height it has.
        const int height = qMax(l->height(), l->heightForWidth(width));
        // Half the difference moves the top so that the label keeps its vertical centre: growing
        // from 25 to 39 pixels moves it up by 7.
        l->setGeometry(l->x(), l->y() + (l->height() - height) / 2, width, height);
    }
    // The window opens inside the screen, wide enough for its title.
    forms::keepWindowsOnScreen();

    // The start texts are the window's design: they compute nothing until a box changes.
    Text1.setText(QStringLiteral("11.0592"));
    Text2.setText(QStringLiteral("1"));
    Text3.setText(QStringLiteral("9600"));
    Text6.setText(QStringLiteral("256"));
    Text7.setText(QStringLiteral("32"));
    Text8.setText(QStringLiteral("1"));

    connect(&Text1, &forms::TextBox::changed, this, &Form1::Text1_Change);
    connect(&Text2, &forms::TextBox::changed, this, &Form1::Text2_Change);
    connect(&Text3, &forms::TextBox::changed, this, &Form1::Text3_Change);
    connect(&Text6, &forms::TextBox::changed, this, &Form1::Text6_Change);
    connect(&Text7, &forms::TextBox::changed, this, &Form1::Text7_Change);
    connect(&Text8, &forms::TextBox::changed, this, &Form1::Text8_Change);
}

// Changing the baud rate from 9600 to 4800 with the other start texts gives 256 - 6 = 250, shown
// as "15,10" and "250". Input without a result gives empty texts, which clear both boxes instead
// of leaving the old result.
void Form1::showReloadValue()
{
    const drux::ReloadTexts t = drux::reloadTexts(
        lang::val(Text1.text()), lang::val(Text2.text()), lang::val(Text3.text()));
    Text4.setText(t.text4);
    Text5.setText(t.text5);
}

void Form1::Text1_Change()
{
    showReloadValue();
}
void Form1::Text2_Change()
{
    showReloadValue();
}
void Form1::Text3_Change()
{
    showReloadValue();
}

// Does the work for all three capacity inputs; the handlers of Text7 and Text8 call it, so a
// change here applies to them too.
void Form1::Text6_Change()
{
    const drux::CapacityTexts t = drux::capacityTexts(
        lang::val(Text6.text()), lang::val(Text7.text()), lang::val(Text8.text()));
    Text9.setText(t.text9);
    Text10.setText(t.text10);
}

void Form1::Text7_Change()
{
    Text6_Change();
}
void Form1::Text8_Change()
{
    Text6_Change();
}
