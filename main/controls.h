#pragma once
// Controls of the original platform that the windows of the main program need beyond those of
// forms/: a frame with a caption, option buttons, command buttons, the preview picture box and
// the rich-text editor. They keep the original semantics the same way the forms/ controls do.
#include "core/canvas/canvas.h"
#include "core/richtext/richtext.h"
#include "forms/control.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace ctl
{

// A frame: a captioned box that holds other controls (they take frame->widget() as parent).
class Frame : public forms::Control
{
    Q_OBJECT
public:
    Frame(QWidget *parent, const QString &name, const QString &caption);
    QString caption() const;
    void setCaption(const QString &caption);

private:
    QGroupBox *m_box;
};

// Option buttons of one parent exclude each other. Setting the value to true from code runs the
// click handler, as a click does; setting false only clears the mark.
class OptionButton : public forms::Control
{
    Q_OBJECT
public:
    OptionButton(QWidget *parent, const QString &name, const QString &caption);
    bool value() const;
    void setValue(bool on);

signals:
    void clicked();

private:
    QRadioButton *m_button;
};

class CommandButton : public forms::Control
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption);
    QString caption() const;
    // Runs the click handler, as a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

private:
    QPushButton *m_button;
};

// The picture box: shows its canvas one dot a pixel. Whatever the canvas does not cover is
// black, so an uncovered part of the preview stays dark as the dots on the sign do.
class PictureBox : public forms::Control
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, const QString &name);

    Canvas &canvas() { return m_canvas; }
    const Canvas &canvas() const { return m_canvas; }
    // The canvas and the box take the size (negative counts as 0).
    void setPictureSize(int width, int height);
    // Shows what the canvas holds now.
    void refresh();

private:
    Canvas m_canvas;
};

// The rich-text editor: the document behind the original control's view (richtext::RichText).
// changed() follows every change of the document, also the ones code makes.
class RichEditor : public forms::Control
{
    Q_OBJECT
public:
    RichEditor(QWidget *parent, const QString &name);
    ~RichEditor() override;

    richtext::RichText &doc() { return *m_doc; }
    const richtext::RichText &doc() const { return *m_doc; }
    QString text() const { return m_doc->text(); }
    void setText(const QString &text) { m_doc->setText(text); }
    QTextEdit *textEdit() const { return m_edit; }

signals:
    void changed();

private:
    QTextEdit *m_edit;
    std::unique_ptr<richtext::RichText> m_doc;
};

} // namespace ctl
