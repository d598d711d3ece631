#pragma once
// Label: a caption the user cannot edit; clicks reach the window as clicked() / dblClick().
#include "forms/control.h"

class QLabel;

namespace forms
{

class Label : public Control
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption = QString());

    QString caption() const;
    void setCaption(const QString &caption);

    QLabel *label() const { return m_label; }

signals:
    void clicked();
    void dblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace forms
