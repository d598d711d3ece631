/*
 * Wraps Qt widgets as named controls: a constructor hands a new widget to the Control base and,
 * where it needs one, keeps a typed pointer to it. Clicks and edits leave through the controls'
 * own signals, so a window connects to those. The picture box owns the canvas and its view only
 * reads it, so after drawing, refresh() is the step that asks for a repaint.
 */
#include "main/controls.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace ctl
{

Frame::Frame(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QGroupBox(caption, parent), name)
    , m_box(static_cast<QGroupBox *>(widget()))
{
}

QString Frame::caption() const
{
    return m_box->title();
}

void Frame::setCaption(const QString &caption)
{
    m_box->setTitle(caption);
}

OptionButton::OptionButton(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QRadioButton(caption, parent), name)
    , m_button(static_cast<QRadioButton *>(widget()))
{
    connect(m_button, &QRadioButton::clicked, this, &OptionButton::clicked);
}

bool OptionButton::value() const
{
    return m_button->isChecked();
}

void OptionButton::setValue(bool on)
{
    if (!on) {
        // An exclusive radio button cannot be unchecked on its own.
        m_button->setAutoExclusive(false);
        m_button->setChecked(false);
        // Exclusion has to be back on before returning, or a later click on a sibling would leave
        // both marked. This path emits no clicked().
        m_button->setAutoExclusive(true);
        return;
    }
    m_button->setChecked(true);
    // QRadioButton emits its own clicked for user activation, not for setChecked(), so it is sent
    // here, even when the button was already on.
    emit clicked();
}

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QPushButton(caption, parent), name)
    , m_button(static_cast<QPushButton *>(widget()))
{
    connect(m_button, &QPushButton::clicked, this, &CommandButton::clicked);
}

QString CommandButton::caption() const
{
    return m_button->text();
}

namespace
{

class PictureView : public QWidget
{
public:
    PictureView(QWidget *parent, const Canvas *canvas)
        : QWidget(parent)
        , m_canvas(canvas)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_canvas && !m_canvas->image().isNull())
            p.drawImage(0, 0, m_canvas->image());
    }

private:
    const Canvas *m_canvas;
};

} // namespace

// The base is built before m_canvas, so the view may only store this address; it first reads the
// canvas when it paints.
PictureBox::PictureBox(QWidget *parent, const QString &name)
    : Control(new PictureView(parent, &m_canvas), name)
{
}

void PictureBox::setPictureSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    m_canvas.resize(width, height);
    if (QWidget *w = widget())
        w->resize(width, height);
    refresh();
}

void PictureBox::refresh()
{
    if (QWidget *w = widget())
        w->update();
}

RichEditor::RichEditor(QWidget *parent, const QString &name)
    : Control(new QTextEdit(parent), name)
    , m_edit(static_cast<QTextEdit *>(widget()))
    , m_doc(std::make_unique<richtext::RichText>(m_edit->document()))
{
    QTextEdit *edit = m_edit;
    // textCursor() returns a copy, so a cursor moved by the document code takes effect in the view
    // only through the second callback.
    m_doc->setSelectionSource([edit] { return edit->textCursor(); },
        [edit](const QTextCursor &c) { edit->setTextCursor(c); });
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, &RichEditor::changed);
}

RichEditor::~RichEditor() = default;

} // namespace ctl
