#include "forms/qtdialogs.h"

#include "forms/events.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms
{
namespace
{

QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QColor toQColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

uint32_t fromQColor(const QColor &c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8
        | static_cast<uint32_t>(c.blue()) << 16;
}

QString fileDialog(const FileDialogRequest &request, bool save)
{
    if (quitting())
        return request.fileName;
    QString preset = request.fileName;
    preset.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = static_cast<int>(preset.lastIndexOf(QLatin1Char('/')));
    const QString folder = slash >= 0 ? preset.left(slash + 1) : request.initDir;
    const QString name = preset.mid(slash + 1);

    QFileDialog dialog(dialogParent(), request.title);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters.at(index));
    }
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultExt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!name.trimmed().isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return request.fileName;
    return dialog.selectedFiles().first();
}

// The original's font dialog also offers the colour of the text; Qt's has no colour, so it
// sits in a dialog of ours beside a colour button.
class FontAndColourDialog : public QDialog
{
public:
    FontAndColourDialog(const FontChoice &preset, QWidget *parent)
        : QDialog(parent)
        , m_color(preset.color)
    {
        QFont start(preset.name);
        start.setPointSizeF(preset.size > 0 ? preset.size : 9);
        start.setBold(preset.bold);
        start.setItalic(preset.italic);
        start.setUnderline(preset.underline);
        start.setStrikeOut(preset.strikethrough);
        m_fonts = new QFontDialog(start, this);
        m_fonts->setWindowFlags(Qt::Widget);
        m_fonts->setOption(QFontDialog::NoButtons);
        m_start = m_fonts->currentFont();

        m_colorButton = new QPushButton(QStringLiteral("顏色..."), this);
        showColor();
        connect(m_colorButton, &QPushButton::clicked, this, [this] {
            const QColor chosen = QColorDialog::getColor(toQColor(m_color), this);
            if (chosen.isValid()) {
                m_color = fromQColor(chosen);
                showColor();
            }
        });
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_fonts);
        layout->addWidget(m_colorButton);
        layout->addWidget(buttons);
    }

    // What the dialog shows at start may differ from the preset (a face that is not
    // installed, a size of 0); only what the user changed replaces the preset.
    FontChoice result(const FontChoice &preset) const
    {
        const QFont f = m_fonts->currentFont();
        FontChoice r = preset;
        if (f.family() != m_start.family())
            r.name = f.family();
        if (f.pointSizeF() != m_start.pointSizeF())
            r.size = f.pointSizeF();
        if (f.bold() != m_start.bold())
            r.bold = f.bold();
        if (f.italic() != m_start.italic())
            r.italic = f.italic();
        if (f.underline() != m_start.underline())
            r.underline = f.underline();
        if (f.strikeOut() != m_start.strikeOut())
            r.strikethrough = f.strikeOut();
        r.color = m_color;
        return r;
    }

private:
    void showColor()
    {
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(m_color));
        m_colorButton->setIcon(QIcon(swatch));
    }

    QFontDialog *m_fonts;
    QPushButton *m_colorButton;
    QFont m_start;
    uint32_t m_color;
};

} // namespace

QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        result << (description.endsWith(shown) ? description
                                               : description + QLatin1Char(' ') + shown);
    }
    return result;
}

MessageAnswer QtDialogs::messageBox(
    const QString &prompt, MessageButtons buttons, const QString &title)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    if (quitting())
        return yesNo ? MessageAnswer::No : MessageAnswer::Ok;
    QMessageBox box(dialogParent());
    box.setWindowTitle(titleOr(title));
    box.setText(prompt);
    box.setTextFormat(Qt::PlainText);
    if (!yesNo) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtDialogs::inputBox(
    const QString &prompt, const QString &title, const QString &defaultAnswer)
{
    if (quitting())
        return QString();
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultAnswer);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

QString QtDialogs::openFile(const FileDialogRequest &request)
{
    return fileDialog(request, false);
}

QString QtDialogs::saveFile(const FileDialogRequest &request)
{
    return fileDialog(request, true);
}

uint32_t QtDialogs::color(uint32_t preset)
{
    if (quitting())
        return preset;
    const QColor chosen = QColorDialog::getColor(toQColor(preset), dialogParent());
    return chosen.isValid() ? fromQColor(chosen) : preset;
}

FontChoice QtDialogs::font(const FontChoice &preset)
{
    if (quitting())
        return preset;
    FontAndColourDialog dialog(preset, dialogParent());
    dialog.setWindowTitle(QCoreApplication::applicationName());
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    return dialog.result(preset);
}

void QtDialogs::beep()
{
    QApplication::beep();
}

} // namespace forms
