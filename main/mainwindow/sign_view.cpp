#include "core/lang/numbers.h"
#include "forms/dialogs.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace
{

constexpr int kPreviewTop = 64;
constexpr int kRulerHeight = 11;
constexpr int kBarLow = 536;
constexpr int kBarHigh = 646;
// The boxes take four and three digits; a larger size set by other means is cut here rather
// than asking for a picture no sign has.
constexpr int kMaxLength = 9999;
constexpr int kMaxHeight = 999;

int dots(double value, int max)
{
    const double r = lang::roundHalfEven(value);
    return r <= 0 ? 0 : r >= max ? max : int(r);
}

} // namespace

void Form1::TextLEN_Change()
{
    const QString text = TextLEN.text();
    session.sign.TextLEN = text;
    if (text.isEmpty())
        return;
    const double length = lang::val(text);
    session.sign.scrlen = length / 8;
    Picture1.setPictureSize(
        dots(8 * session.sign.scrlen, kMaxLength), dots(session.sign.scrwid, kMaxHeight));
    int editorWidth = dots((session.sign.scrlen / 2 - 1) * 16 + 44, kMaxLength + 28);
    if (length >= 1024)
        editorWidth = 1026;
    QWidget *editor = Rich1.widget();
    Rich1.move(editor->x(), editor->y(), editorWidth, editor->height());
    QWidget *ruler = Picture5.widget();
    Picture5.move(0, ruler->y(), 0, 0);
    Picture5.setPictureSize(dots(8 * session.sign.scrlen + 4, kMaxLength + 4), kRulerHeight);
    applyHeightRule();
}

void Form1::TextWID_Change()
{
    const QString text = TextWID.text();
    session.sign.TextWID = text;
    if (text.isEmpty())
        return;
    session.sign.scrwid = lang::val(text);
    Picture1.setPictureSize(
        dots(8 * session.sign.scrlen, kMaxLength), dots(session.sign.scrwid, kMaxHeight));
    const int rulerTop = kPreviewTop + Picture1.widget()->height() + 2;
    QWidget *ruler = Picture5.widget();
    Picture5.move(0, rulerTop, ruler->width(), kRulerHeight);
    QWidget *editor = Rich1.widget();
    Rich1.move(editor->x(), rulerTop + kRulerHeight + 2, editor->width(), editor->height());
    applyHeightRule();
}

// The bottom bar sits at 646 for signs of 128 dots and more, else at 536; the editor reaches
// down to it (no less than nothing for signs so high that its top lies below the bar).
void Form1::applyHeightRule()
{
    const int bar = session.sign.scrwid >= 128 ? kBarHigh : kBarLow;
    QWidget *editor = Rich1.widget();
    Rich1.move(editor->x(), editor->y(), editor->width(), std::max(0, bar - editor->y()));
    QWidget *frame = Frame1.widget();
    Frame1.move(frame->x(), bar, frame->width(), frame->height());
    fitClientArea();
}

void Form1::fitClientArea()
{
    const QRect used = m_client->childrenRect();
    m_client->resize(used.right() + 1, used.bottom() + 1);
}

// The play-file reader sizes the views once more after its lines are applied.
void Form1::sizeViewsAfterRead()
{
    QWidget *preview = Picture1.widget();
    const int rulerTop = preview->y() + preview->height() + 2;
    Picture1.setPictureSize(
        dots(8 * session.sign.scrlen, kMaxLength), dots(session.sign.scrwid, kMaxHeight));
    Picture5.move(0, rulerTop, 0, 0);
    Picture5.setPictureSize(dots(8 * session.sign.scrlen + 4, kMaxLength + 4), kRulerHeight);
    const int editorTop = rulerTop + kRulerHeight + 2;
    Rich1.move(Rich1.widget()->x(), editorTop, dots(8 * session.sign.scrlen + 30, kMaxLength + 30),
        std::max(0, 534 - editorTop));
    fitClientArea();
}

// The ruler: cells of 16 dots numbered from 1 at its left edge, yellow on grey with blue
// borders, so each cell covers 16 dots of the preview above it.
void Form1::drawRuler()
{
    QImage ruler(1024, kRulerHeight, QImage::Format_RGB32);
    ruler.fill(QColor(192, 192, 192));
    QPainter p(&ruler);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    for (int cell = 0; cell < 64; ++cell) {
        const QRect r(cell * 16, 0, 16, kRulerHeight);
        p.setPen(Qt::blue);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::yellow);
        p.drawText(r, Qt::AlignCenter, QString::number(cell + 1));
    }
    p.end();
    Picture5.canvas().setPicture(ruler);
    Picture5.refresh();
}

void Form1::ZDPB_Click()
{
    session::Options &o = session.options;
    o.automaticLayout = !o.automaticLayout;
    if (!o.automaticLayout) {
        ZDPB.setCaption(texts::manualLayoutCaption);
        WBPB.setEnabled(true);
        ZDPB.setChecked(false);
        forms::msgBox(texts::manualLayoutOn);
    } else {
        ZDPB.setCaption(texts::autoLayoutCaption);
        ZDPB.setChecked(true);
        WBPB.setEnabled(false);
        forms::msgBox(texts::autoLayoutOn);
    }
}

void Form1::zdzi_Click()
{
    session.options.turned = !session.options.turned;
    zdzi.setCaption(session.options.turned ? texts::turned : texts::upright);
}

// Clears what is drawn over the page picture; the picture itself stays.
void Form1::QXZT_Click()
{
    Picture1.canvas().cls();
    Picture1.refresh();
}
