/*
 * Declares the window with its widgets as members, which are built by their initialisers before
 * the constructor body places and connects them. Text1 to Text3 feed Text4 and Text5; Text6 to
 * Text8 feed Text9 and Text10. The change handlers are ordinary member functions that the
 * constructor connects by pointer.
 */
#pragma once
// The calculator's one window: the timer reload value for a baud rate, and the frames of a
// given size that fit into the big and the small controller card. Every result follows each
// change of an input box.
#include "forms/label.h"
#include "forms/textbox.h"

#include <QFrame>
#include <QWidget>

class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text6_Change();
    void Text7_Change();
    void Text8_Change();

    // The members are constructed in the order they stand here, and Qt's default tab order follows
    // the order of creation.
    forms::Label Label1 { this, QStringLiteral("Label1"), QStringLiteral("Frequency") };
    forms::TextBox Text1 { this, QStringLiteral("Text1") };
    forms::Label Label2 { this, QStringLiteral("Label2"), QStringLiteral("Double") };
    forms::TextBox Text2 { this, QStringLiteral("Text2") };
    forms::Label Label3 { this, QStringLiteral("Label3"), QStringLiteral("Baud Rate") };
    forms::TextBox Text3 { this, QStringLiteral("Text3") };
    forms::Label Label4 { this, QStringLiteral("Label4"), QStringLiteral("TL=,TH=(16)") };
    forms::TextBox Text4 { this, QStringLiteral("Text4") };
    forms::Label Label5 { this, QStringLiteral("Label5"), QStringLiteral("TL,TH(10) ") };
    forms::TextBox Text5 { this, QStringLiteral("Text5") };
    // Holds no valid pointer until the constructor body creates the line.
    QFrame *Line1;
    forms::Label Label6 { this, QStringLiteral("Label6"), QStringLiteral("Width(dots)") };
    forms::TextBox Text6 { this, QStringLiteral("Text6") };
    forms::Label Label7 { this, QStringLiteral("Label7"), QStringLiteral("High(dots)") };
    forms::TextBox Text7 { this, QStringLiteral("Text7") };
    forms::Label Label8 { this, QStringLiteral("Label8"), QStringLiteral("Colour num") };
    forms::TextBox Text8 { this, QStringLiteral("Text8") };
    forms::Label Label9 { this, QStringLiteral("Label9"), QStringLiteral("Big card") };
    // MultiLine because the text holds CR LF line ends, as does that of Text10.
    forms::TextBox Text9 { this, QStringLiteral("Text9"), forms::TextBox::MultiLine };
    forms::Label Label10 { this, QStringLiteral("Label10"), QStringLiteral("Small card") };
    forms::TextBox Text10 { this, QStringLiteral("Text10"), forms::TextBox::MultiLine };

private:
    // Shared by the handlers of Text1 to Text3, since both results depend on all three boxes.
    void showReloadValue();
};
