/*
 * Wraps a QTextEdit as a Control and hands its document to a RichText, which uses the widget's own
 * text cursor as its selection.
 */
#include "forms/richeditor.h"

#include <QTextEdit>

namespace forms
{

// m_doc is built from m_edit, so m_edit must stay declared first.
RichEditor::RichEditor(QWidget *parent, const QString &name)
    : Control(new QTextEdit(parent), name)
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
