#pragma once
// A frame with a caption, option buttons and command buttons, as the windows use them.
#include "forms/control.h"

#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace forms
{

// A frame: a captioned box that holds other controls (they take frame->widget() as parent).
class Frame : public Control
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
class OptionButton : public Control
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

class CommandButton : public Control
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption);
    QString caption() const;
    void setCaption(const QString &caption);
    // The back colour as 0x00BBGGRR; some commands keep their state in it.
    uint32_t backColor() const { return m_backColor; }
    void setBackColor(uint32_t color);
    // Runs the click handler, as a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

private:
    QPushButton *m_button;
    uint32_t m_backColor = 0x00C0C0C0;
};

} // namespace forms
