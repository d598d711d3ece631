#include "forms/richeditor.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace forms
{
namespace
{

// Return goes through the document, which starts the new line in the formatting at the caret.
// Qt's own Return drops all formatting in an empty line (to end a list), so every page typed
// after an empty line would come out in the default black.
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
        if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
            m_owner.doc().insertLineEnd();
            ensureCursorVisible();
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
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
