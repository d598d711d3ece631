#include "forms/richeditor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextEdit>
#include <optional>

namespace forms
{
namespace
{

// What a deletion key takes away, as the text edit's own keys do; none for other keys.
std::optional<richtext::Removal> removalOf(const QKeyEvent *event)
{
    using richtext::Removal;
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        return Removal::PreviousCharacter;
    if (event->matches(QKeySequence::Delete))
        return Removal::NextCharacter;
    if (event->matches(QKeySequence::Backspace))
        return Removal::PreviousCharacter;
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return Removal::PreviousWord;
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return Removal::NextWord;
    if (event->matches(QKeySequence::DeleteEndOfLine))
        return Removal::EndOfLine;
    return std::nullopt;
}

// Return, the deletion keys, cut and input over a selection go through the document, which
// keeps typing in the formatting at the caret. Qt's own Return drops all formatting in an empty
// line (to end a list), and its deletions leave a line they empty in the formatting of the line
// end above it, so the text typed there would come out in a colour it never had.
class Editor : public QTextEdit
{
public:
    Editor(QWidget *parent, RichEditor &owner)
        : QTextEdit(parent)
        , m_owner(owner)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isReadOnly() && takeKey(event)) {
            ensureCursorVisible();
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    // Return, a deletion key or a cut of the selection, done through the document.
    bool takeKey(const QKeyEvent *event)
    {
        if (event->matches(QKeySequence::InsertParagraphSeparator)) {
            m_owner.doc().insertLineEnd();
        } else if (event->matches(QKeySequence::Cut)) {
            if (!textCursor().hasSelection())
                return false;
            copy();
            m_owner.doc().remove(richtext::Removal::Selection);
        } else if (const std::optional<richtext::Removal> removal = removalOf(event)) {
            m_owner.doc().remove(*removal);
        } else {
            return false;
        }
        return true;
    }

    // An input method's text over a selection takes the selection away first.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!isReadOnly() && textCursor().hasSelection()
            && (!event->commitString().isEmpty() || !event->preeditString().isEmpty()
                || event->replacementLength() > 0))
            m_owner.doc().remove(richtext::Removal::Selection);
        QTextEdit::inputMethodEvent(event);
    }

private:
    RichEditor &m_owner;
};

} // namespace

RichEditor::RichEditor(QWidget *parent, const QString &name)
    : Control(new Editor(parent, *this), name)
    , m_edit(static_cast<QTextEdit *>(widget()))
    , m_doc(std::make_unique<richtext::RichText>(m_edit->document()))
{
    QTextEdit *edit = m_edit;
    m_doc->setSelectionSource([edit] { return edit->textCursor(); },
        [edit](const QTextCursor &c) { edit->setTextCursor(c); });
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, &RichEditor::changed);
}

RichEditor::~RichEditor() = default;

} // namespace forms
