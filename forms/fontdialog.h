#pragma once
// The font dialog of the rich-text editor: face, style, size, the effects strike-through, underline
// and colour (a list of sixteen), and a sample. Qt's own font dialog has no colour, hence this one.
#include "forms/dialogs.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace forms
{

// The face names the list starts with: the Windows faces that messages name and the preview
// draws through its stand-ins, so that texts stay readable by the Windows programs sharing
// them. The installed families follow.
QStringList windowsFaceNames();

struct NamedColour {
    const char *name;
    uint32_t value; // 0x00BBGGRR
};
// The sixteen colours of the colour list, in its order: the standard sixteen-colour palette.
const QVector<NamedColour> &effectColours();

class FontDialog : public QDialog
{
public:
    FontDialog(const FontChoice &preset, QWidget *parent = nullptr);

    // The preset with what the user changed. What the dialog cannot show (a face it does not
    // list, a size of 0, a colour outside its list: a caller's "mixed" markers among them)
    // comes back unchanged unless the user chose another value.
    FontChoice result() const;

private:
    void showSample();
    bool currentBold() const;
    bool currentItalic() const;

    FontChoice m_preset;
    QLineEdit *m_face;
    QListWidget *m_faces;
    QListWidget *m_styles;
    QLineEdit *m_size;
    QListWidget *m_sizes;
    QCheckBox *m_strike;
    QCheckBox *m_underline;
    QComboBox *m_colours;
    QLabel *m_sample;
    int m_startStyle = 0;
    int m_startColour = 0;
};

} // namespace forms
