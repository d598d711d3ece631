#pragma once
// The controls' mouse events for a widget that Qt gives only as its own events: press, release
// and move with the button and shift values below, and the double click.
// Positions are the widget's pixels, which for a picture box are its dots.
#include <QObject>
#include <QPointer>

class QWidget;

namespace forms
{

// Button values: 1 left, 2 right, 4 middle. Shift values: 1 shift, 2 control, 4 alt.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

class MouseWatch : public QObject
{
    Q_OBJECT
public:
    // Watches `widget` (and nothing else) until either goes.
    explicit MouseWatch(QWidget *widget, QObject *parent = nullptr);

signals:
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void dblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace forms
