/*
 * Keeps its own copy of the text, m_text, beside a line edit or a plain text edit, and compares
 * the two to tell real changes from echoes. Code changes go through setText(), which updates the
 * copy first and then the widget; user edits arrive through onWidgetChanged(), which updates the
 * copy from the widget. In a multi-line box the copy has CR LF breaks while the widget counts a
 * break as one position, so selections are translated both ways.
 */
#include "forms/textbox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace forms
{
namespace
{

// Every line break as CR LF, as a multi-line box hands out its text.
QString withCrLf(const QString &text)
{
    QString plain = text;
    // CR LF goes first, or its CR and LF would become two breaks: "a\r\nb\rc" turns into
    // "a\nb\nc", then "a\r\nb\r\nc". Text already in this form comes out unchanged.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return plain;
}

} // namespace

// Typing beyond the maximum length is cut to what still fits; text set in code passes,
// because the box already holds it when the line edit validates it.
class MaxLengthValidator : public QValidator
{
public:
    MaxLengthValidator(TextBox *box)
        : QValidator(box->widget())
        , m_box(box)
    {
    }

    // Finds the edit by comparing the old text with the new from both ends, then trims the
    // inserted middle. With a limit of 5, "abcd" becoming "abXYZcd" has prefix 2, suffix 2 and
    // room 1, so the result is "abXcd" with the caret at 3.
    State validate(QString &input, int &pos) const override
    {
        const int max = m_box->m_maxLength;
        const QString &old = m_box->m_text;
        // Input no longer than the old text passes even above the limit, so a long text set in
        // code can still be shortened by hand.
        if (max == 0 || input.size() <= max || input.size() <= old.size())
            return Acceptable;
        const int shorter = static_cast<int>(std::min(old.size(), input.size()));
        int prefix = 0;
        while (prefix < shorter && old[prefix] == input[prefix])
            ++prefix;
        int suffix = 0;
        // Bounded by what the prefix left over, so that repeated letters are not counted twice:
        // "aa" becoming "aaa" has prefix 2 and suffix 0.
        while (suffix < shorter - prefix
            && old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const int removed = static_cast<int>(old.size()) - prefix - suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        // Zero when the text around the edit already fills or exceeds the limit.
        const int room = std::max(0, max - (static_cast<int>(old.size()) - removed));
        const QString kept = inserted.left(room);
        input = old.left(prefix) + kept + old.right(suffix);
        pos = prefix + static_cast<int>(kept.size());
        return Acceptable;
    }

private:
    TextBox *m_box;
};

TextBox::TextBox(QWidget *parent, const QString &name, Lines lines)
    : Control(lines == MultiLine ? static_cast<QWidget *>(new QPlainTextEdit(parent))
                                 : static_cast<QWidget *>(new QLineEdit(parent)),
        name)
{
    // Exactly one of m_plain and m_line is set; the other methods tell the two modes apart by
    // which one is null.
    if (lines == MultiLine) {
        m_plain = static_cast<QPlainTextEdit *>(widget());
        connect(m_plain, &QPlainTextEdit::textChanged, this, &TextBox::onWidgetChanged);
    } else {
        m_line = static_cast<QLineEdit *>(widget());
        // The line edit's own limit would also cut text set in code.
        m_line->setMaxLength(std::numeric_limits<int>::max());
        m_line->setValidator(new MaxLengthValidator(this));
        connect(m_line, &QLineEdit::textChanged, this, &TextBox::onWidgetChanged);
    }
}

QString TextBox::widgetText() const
{
    if (m_line)
        return m_line->text();
    QString raw = m_plain->document()->toRawText();
    // Raw text separates paragraphs with U+2029 and soft line breaks with U+2028; both count as
    // line breaks here.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return withCrLf(raw);
}

void TextBox::setWidgetText(const QString &text)
{
    if (m_line) {
        m_line->setText(text);
        return;
    }
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_plain->setPlainText(plain);
}

void TextBox::setText(const QString &text)
{
    const QString wanted = m_plain ? withCrLf(text) : text;
    if (wanted == m_text)
        return;
    // Stored before the widget is touched: the widget's own signal then finds equal text in
    // onWidgetChanged() and stays silent, leaving one changed() for the call.
    m_text = wanted;
    setWidgetText(wanted);
    emit changed();
}

void TextBox::onWidgetChanged()
{
    const QString now = widgetText();
    // Also filters signals without a text change, as a plain text edit sends for formatting.
    if (now == m_text)
        return;
    m_text = now;
    emit changed();
}

// In "ab\r\ncd" position 4 gives 3. Position 3, between CR and LF, gives 2, the place before the
// break.
int TextBox::toWidgetPosition(int position) const
{
    if (m_line)
        return position;
    int widgetPosition = 0;
    int i = 0;
    while (i < position && i < m_text.size()) {
        if (m_text[i] == QLatin1Char('\r') && i + 1 < m_text.size()
            && m_text[i + 1] == QLatin1Char('\n')) {
            if (i + 1 >= position)
                break;
            i += 2;
        } else {
            ++i;
        }
        ++widgetPosition;
    }
    return widgetPosition;
}

// Steps over CR LF as a whole, so the result does not fall inside a pair: in "ab\r\ncd" 3 gives 4.
int TextBox::toTextPosition(int widgetPosition) const
{
    if (m_line)
        return widgetPosition;
    int i = 0;
    for (int w = 0; w < widgetPosition && i < m_text.size(); ++w) {
        if (m_text[i] == QLatin1Char('\r') && i + 1 < m_text.size()
            && m_text[i + 1] == QLatin1Char('\n'))
            i += 2;
        else
            ++i;
    }
    return i;
}

int TextBox::widgetSelStart() const
{
    // Without a selection the line edit reports -1 as its start, so the caret serves as both ends.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_plain->textCursor().selectionStart();
}

int TextBox::widgetSelEnd() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionEnd() : m_line->cursorPosition();
    return m_plain->textCursor().selectionEnd();
}

void TextBox::selectWidget(int anchor, int position)
{
    if (m_line) {
        m_line->setSelection(anchor, position - anchor);
        return;
    }
    // textCursor() returns a copy; the selection takes effect with setTextCursor().
    QTextCursor cursor = m_plain->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_plain->setTextCursor(cursor);
}

int TextBox::selStart() const
{
    return toTextPosition(widgetSelStart());
}

int TextBox::selLength() const
{
    // Both ends are translated before subtracting, so a selected line break counts two.
    return toTextPosition(widgetSelEnd()) - toTextPosition(widgetSelStart());
}

QString TextBox::selText() const
{
    return m_text.mid(selStart(), selLength());
}

void TextBox::setSelStart(int position)
{
    const int p = toWidgetPosition(std::clamp(position, 0, static_cast<int>(m_text.size())));
    selectWidget(p, p);
}

void TextBox::setSelLength(int length)
{
    const int start = selStart();
    const int end = std::clamp(start + std::max(0, length), start, static_cast<int>(m_text.size()));
    selectWidget(toWidgetPosition(start), toWidgetPosition(end));
}

void TextBox::setSelText(const QString &text)
{
    // Read before setText(), which replaces the widget's text and with it the selection.
    const int start = selStart();
    const int length = selLength();
    const QString inserted = m_plain ? withCrLf(text) : text;
    setText(m_text.left(start) + inserted + m_text.mid(start + length));
    // Counts the converted text: "\n" put at 1 in a multi-line "ab" leaves the caret at 3.
    // Handlers of changed() have run by now, and setSelStart() clamps to whatever text they left.
    setSelStart(start + static_cast<int>(inserted.size()));
}

bool TextBox::locked() const
{
    return m_line ? m_line->isReadOnly() : m_plain->isReadOnly();
}

} // namespace forms
