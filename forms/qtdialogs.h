#pragma once
// The real dialogs on Qt. While the program is quitting no dialog opens; each call then gives
// what Cancel (or No) gives.
#include "forms/dialogs.h"

namespace forms
{

class QtDialogs : public Dialogs
{
public:
    MessageAnswer messageBox(const QString &prompt, MessageButtons buttons, const QString &title,
        DefaultButton defaultButton) override;
    QString inputBox(
        const QString &prompt, const QString &title, const QString &defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    uint32_t color(uint32_t preset) override;
    FontChoice font(const FontChoice &preset) override;
    void beep() override;
};

// A file dialog's filter ("desc|pattern|desc|pattern") as Qt name filters, one a pair.
QStringList nameFilters(const QString &filter);

} // namespace forms
