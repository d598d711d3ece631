#pragma once
#include "core/richtext/richtext.h"
#include "forms/control.h"

#include <memory>

class QTextEdit;

namespace forms
{

// The rich-text editor: a text edit over the document as the windows read it
// (richtext::RichText). Return starts the new line in the formatting at the caret, and a line
// whose text is deleted keeps the formatting of that text for what is typed there.
// changed() follows every change of the document, also the ones code makes.
class RichEditor : public Control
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

} // namespace forms
