#pragma once
// Every question the programs ask the user, and their beeps, go through one interface, so a
// test can answer the questions and count the beeps (ScriptedDialogs) where the programs show
// the real dialogs (QtDialogs). The presets and what comes back on Cancel:
// - message box: OK, OK/Cancel or Yes/No, with the button that Enter presses (the first unless
//   the question names the second); an empty title means the program's name;
// - input box: prompt, title, default answer; Cancel gives "";
// - file dialogs: a preset file name (often the program folder and a name with trailing
//   blanks). Cancel is nothing and a chosen file is its path, whatever its name, so a file
//   chosen under the preset's own name is not taken for Cancel;
// - colour dialog: 0x00BBGGRR, Cancel gives the preset back;
// - font dialog: name, size, styles and colour; Cancel gives the preset back, and a value the
//   user left alone comes back as it went in (so a caller's "mixed" marker survives).
#include <QString>
#include <cstdint>
#include <optional>

namespace forms
{

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// The button a message box opens with, the one Enter presses: Yes or OK, or No or Cancel.
enum class DefaultButton { First, Second };

struct FileDialogRequest {
    QString title;
    // The filter: description|pattern pairs, "播放文件(*.RGY)|*.RGY|(*.*)|*.*".
    QString filter;
    int filterIndex = 1;
    QString fileName;
    // Added by the save dialog to a name typed without an extension ("RGY").
    QString defaultExt;
    QString initDir;
};

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    uint32_t color = 0;
    bool operator==(const FontChoice &o) const
    {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic
            && underline == o.underline && strikethrough == o.strikethrough && color == o.color;
    }
    bool operator!=(const FontChoice &o) const { return !(*this == o); }
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer messageBox(const QString &prompt,
        MessageButtons buttons = MessageButtons::Ok, const QString &title = QString(),
        DefaultButton defaultButton = DefaultButton::First)
        = 0;
    virtual QString inputBox(const QString &prompt, const QString &title = QString(),
        const QString &defaultAnswer = QString())
        = 0;
    // The chosen path; nothing on Cancel.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    virtual uint32_t color(uint32_t preset) = 0;
    virtual FontChoice font(const FontChoice &preset) = 0;
    virtual void beep() = 0;
};

// The dialogs in use: the real ones unless a test installed others.
Dialogs &dialogs();

// Installs dialogs for the lifetime of the guard, then restores the ones before.
class ScopedDialogs
{
public:
    explicit ScopedDialogs(Dialogs &dialogs);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *m_before;
};

// Short forms for the common calls on dialogs().
inline void beep()
{
    dialogs().beep();
}
inline void beep(int times)
{
    for (int i = 0; i < times; ++i)
        dialogs().beep();
}
inline MessageAnswer msgBox(const QString &prompt, MessageButtons buttons = MessageButtons::Ok,
    const QString &title = QString(), DefaultButton defaultButton = DefaultButton::First)
{
    return dialogs().messageBox(prompt, buttons, title, defaultButton);
}
inline QString inputBox(const QString &prompt, const QString &title = QString(),
    const QString &defaultAnswer = QString())
{
    return dialogs().inputBox(prompt, title, defaultAnswer);
}

} // namespace forms
