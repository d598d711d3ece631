/*
 * Runs Qt's modal dialogs for the program and translates its conventions into Qt's and back:
 * colours as 0x00BBGGRR numbers, filters as description and pattern pairs, cancelling as an empty
 * answer or the caller's own preset. Opening and saving go through one helper that differs only in
 * the mode it sets. Each call that would open a dialog asks quitting() first, so no nested event
 * loop starts while the program closes. Nothing is kept between calls.
 */
#include "forms/qtdialogs.h"

#include "forms/events.h"
#include "forms/fontdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace forms
{
namespace
{

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Bits above the low 24 are
// ignored.
QColor toQColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The inverse of toQColor(), without the alpha: red 255, green 128, blue 0 gives 0x000080FF.
uint32_t fromQColor(const QColor &c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8
        | static_cast<uint32_t>(c.blue()) << 16;
}

std::optional<QString> fileDialog(const FileDialogRequest &request, bool save)
{
    if (quitting())
        return std::nullopt;
    // A folder in the preset wins over initDir: "signs\a.bmp" gives the folder "signs/" and the
    // name "a.bmp". Without a slash lastIndexOf() returns -1, so initDir is used and mid(0) takes
    // the whole text as the name.
    QString preset = request.fileName;
    preset.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = static_cast<int>(preset.lastIndexOf(QLatin1Char('/')));
    const QString folder = slash >= 0 ? preset.left(slash + 1) : request.initDir;
    // A preset's trailing blanks are no part of its file name, which on Linux would keep them,
    // so they are not offered.
    QString name = preset.mid(slash + 1);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);

    QFileDialog dialog(dialogParent(), request.title);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1; 0 or a number past the last filter leaves the dialog's own
        // first choice.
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
    // A preset that ends in a slash leaves no name, and then only the folder is preset.
    if (!name.trimmed().isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps over whole pairs, so a last description without a pattern is dropped, and an empty
    // filter, which splits into one empty part, gives an empty list. "Pictures|*.bmp;*.jpg"
    // becomes "Pictures (*.bmp *.jpg)".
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

MessageAnswer QtDialogs::messageBox(const QString &prompt, MessageButtons buttons,
    const QString &title, DefaultButton defaultButton)
{
    const bool second = defaultButton == DefaultButton::Second;
    const bool yesNo = buttons == MessageButtons::YesNo;
    if (quitting())
        return yesNo
            ? MessageAnswer::No
            : (buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok);
    QMessageBox box(dialogParent());
    box.setWindowTitle(titleOr(title));
    box.setText(prompt);
    // Plain text, or a prompt that holds angle brackets could be taken for markup and lose them.
    box.setTextFormat(Qt::PlainText);
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(second ? QMessageBox::Cancel : QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    if (!yesNo) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
    // Only the Yes button counts as Yes, so closing the box by other means reads as No, as it
    // reads as Cancel in the Ok and Cancel box.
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
    // Cancel and an accepted empty line both give an empty string, so isEmpty() cannot tell them
    // apart.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest &request)
{
    return fileDialog(request, false);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest &request)
{
    return fileDialog(request, true);
}

uint32_t QtDialogs::color(uint32_t preset)
{
    if (quitting())
        return preset;
    const QColor chosen = QColorDialog::getColor(toQColor(preset), dialogParent());
    // getColor() returns an invalid colour on Cancel.
    return chosen.isValid() ? fromQColor(chosen) : preset;
}

FontChoice QtDialogs::font(const FontChoice &preset)
{
    if (quitting())
        return preset;
    FontDialog dialog(preset, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    return dialog.result();
}

void QtDialogs::beep()
{
    QApplication::beep();
}

} // namespace forms
