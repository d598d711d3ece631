#pragma once
// Text box as the windows use it:
// - changed() is emitted on every real change of the text, by typing or by setText(), at once
//   and inside the setter; setting the text it already has emits nothing. Handlers may set
//   the text again (re-entry).
// - maxLength() limits what the user types or pastes, never the text set in code.
// - A multi-line box hands its text out with CR LF line ends, and positions (selStart) count
//   CR LF as two characters; setText() takes CR LF, a lone CR or a lone LF as a line break.
#include "forms/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace forms
{

class TextBox : public Control
{
    Q_OBJECT
public:
    enum Lines { SingleLine, MultiLine };
    TextBox(QWidget *parent, const QString &name, Lines lines = SingleLine);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // 0 = no limit. Applies to single-line boxes, the only ones the system limits.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length < 0 ? 0 : length; }

    // The selection, 0-based in text() (CR LF counts two).
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection (or inserts at the caret) as typing would, maxLength aside.
    void setSelText(const QString &text);

    bool locked() const;

    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *plainTextEdit() const { return m_plain; }

signals:
    void changed();

private:
    friend class MaxLengthValidator;
    QString widgetText() const;
    void setWidgetText(const QString &text);
    void onWidgetChanged();
    int toWidgetPosition(int position) const;
    int toTextPosition(int widgetPosition) const;
    void selectWidget(int anchor, int position);
    int widgetSelStart() const;
    int widgetSelEnd() const;

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    QString m_text;
    int m_maxLength = 0;
};

} // namespace forms
