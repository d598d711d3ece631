#pragma once
// Base of the controls: a thin wrapper around one Qt widget that carries the control's system name
// as its object name (and the widget's), and the properties every control has (visible, enabled,
// tool tip, focus, place). The wrapper is usually a member of its window; the widget is a child of
// the window and is deleted with the wrapper.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace forms
{

// Positions of windows laid out in twips: 15 twips are one pixel.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);

class Control : public QObject
{
    Q_OBJECT
public:
    ~Control() override;

    QWidget *widget() const { return m_widget; }
    QString name() const { return objectName(); }

    bool visible() const;
    void setVisible(bool on);
    bool enabled() const;
    void setEnabled(bool on);
    QString toolTipText() const;
    void setToolTipText(const QString &text);
    void setFocus();
    // Place in the window's client area, in pixels.
    void move(int left, int top, int width, int height);
    void move(const QRect &place) { move(place.x(), place.y(), place.width(), place.height()); }

signals:
    void gotFocus();
    void lostFocus();

protected:
    Control(QWidget *widget, const QString &name);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace forms
