/*
 * Stands in for the real dialogs by replaying queued answers. The answer and cancel methods append
 * to one queue shared by all kinds, and the dialog methods build a Question and hand it to take(),
 * which records it and gives back the front answer if the kinds agree. Order therefore matters
 * across kinds: an input answer at the front blocks a file answer behind it. Without a match each
 * dialog method falls back to its declining result.
 */
#include "forms/scripteddialogs.h"

#include <QtGlobal>

namespace forms
{
namespace
{

const char *kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "message box";
    case ScriptedDialogs::Kind::Input:
        return "input box";
    case ScriptedDialogs::Kind::OpenFile:
        return "open dialog";
    case ScriptedDialogs::Kind::SaveFile:
        return "save dialog";
    case ScriptedDialogs::Kind::Color:
        return "colour dialog";
    case ScriptedDialogs::Kind::Font:
        return "font dialog";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a new kind lacks a name.
    return "dialog";
}

} // namespace

ScriptedDialogs::Answer ScriptedDialogs::makeAnswer(Kind kind, bool cancel)
{
    // Fields not set here keep their defaults, so a cancelled answer carries no text, colour or
    // font, and the dialog methods test cancel before reading those.
    Answer a;
    a.kind = kind;
    a.cancel = cancel;
    return a;
}

ScriptedDialogs::Question ScriptedDialogs::makeQuestion(
    Kind kind, const QString &prompt, const QString &title, const QString &preset)
{
    Question q;
    q.kind = kind;
    q.prompt = prompt;
    q.title = title;
    q.preset = preset;
    return q;
}

void ScriptedDialogs::answerYes()
{
    Answer a = makeAnswer(Kind::Message);
    a.message = MessageAnswer::Yes;
    queue(a);
}

void ScriptedDialogs::answerNo()
{
    Answer a = makeAnswer(Kind::Message);
    a.message = MessageAnswer::No;
    queue(a);
}

void ScriptedDialogs::answerOk()
{
    Answer a = makeAnswer(Kind::Message);
    a.message = MessageAnswer::Ok;
    queue(a);
}

void ScriptedDialogs::answerCancel()
{
    // Cancel travels as the message value and the cancel flag stays false, because messageBox()
    // reads only the message.
    Answer a = makeAnswer(Kind::Message);
    a.message = MessageAnswer::Cancel;
    queue(a);
}

void ScriptedDialogs::answerInput(const QString &text)
{
    Answer a = makeAnswer(Kind::Input);
    a.text = text;
    queue(a);
}
void ScriptedDialogs::cancelInput()
{
    queue(makeAnswer(Kind::Input, true));
}

void ScriptedDialogs::answerOpenFile(const QString &path)
{
    Answer a = makeAnswer(Kind::OpenFile);
    a.text = path;
    queue(a);
}
void ScriptedDialogs::cancelOpenFile()
{
    queue(makeAnswer(Kind::OpenFile, true));
}

void ScriptedDialogs::answerSaveFile(const QString &path)
{
    Answer a = makeAnswer(Kind::SaveFile);
    a.text = path;
    queue(a);
}
void ScriptedDialogs::cancelSaveFile()
{
    queue(makeAnswer(Kind::SaveFile, true));
}

void ScriptedDialogs::answerColor(uint32_t color)
{
    Answer a = makeAnswer(Kind::Color);
    a.color = color;
    queue(a);
}
void ScriptedDialogs::cancelColor()
{
    queue(makeAnswer(Kind::Color, true));
}

void ScriptedDialogs::answerFont(const FontChoice &font)
{
    Answer a = makeAnswer(Kind::Font);
    a.font = font;
    queue(a);
}
void ScriptedDialogs::cancelFont()
{
    queue(makeAnswer(Kind::Font, true));
}

QStringList ScriptedDialogs::prompts() const
{
    QStringList result;
    // File questions are made with an empty prompt, so their title stands in. Colour and font
    // questions have neither and add an empty string, which keeps the indexes in step with
    // asked().
    for (const Question &q : m_asked)
        result << (q.kind == Kind::OpenFile || q.kind == Kind::SaveFile ? q.title : q.prompt);
    return result;
}

void ScriptedDialogs::setOnUnexpected(std::function<void(const QString &)> handler)
{
    m_onUnexpected = std::move(handler);
}

void ScriptedDialogs::clear()
{
    // The handler for unexpected questions stays set.
    m_answers.clear();
    m_asked.clear();
    m_unexpected.clear();
    m_beeps = 0;
}

const ScriptedDialogs::Answer *ScriptedDialogs::take(const Question &question)
{
    // Recorded before the match is tried, so asked() also holds the questions that found no
    // answer.
    m_asked.push_back(question);
    if (!m_answers.empty() && m_answers.front().kind == question.kind) {
        // Copied out because pop_front() destroys the queued element. The returned pointer is good
        // until the next matching question overwrites m_current.
        m_current = m_answers.front();
        m_answers.pop_front();
        return &m_current;
    }
    // On a mismatch the front answer stays queued for a later question of its kind. One arg() call
    // fills all four places in a single pass, so a "%1" inside a prompt is left as it is.
    const QString what = QStringLiteral("unexpected %1: \"%2\" (title \"%3\", preset \"%4\")")
                             .arg(QLatin1String(kindName(question.kind)), question.prompt,
                                 question.title, question.preset);
    m_unexpected << what;
    qWarning("%s", qPrintable(what));
    if (m_onUnexpected)
        m_onUnexpected(what);
    return nullptr;
}

MessageAnswer ScriptedDialogs::messageBox(const QString &prompt, MessageButtons buttons,
    const QString &title, DefaultButton defaultButton)
{
    Question q = makeQuestion(Kind::Message, prompt, title);
    q.buttons = buttons;
    q.defaultButton = defaultButton;
    // Returns without looking at the queue: an Ok answer queued for this box would stay and go to
    // the next message box that offers a choice.
    if (buttons == MessageButtons::Ok) {
        m_asked.push_back(q);
        return MessageAnswer::Ok;
    }
    const Answer *a = take(q);
    if (!a)
        return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::No;
    return a->message;
}

QString ScriptedDialogs::inputBox(
    const QString &prompt, const QString &title, const QString &defaultAnswer)
{
    const Answer *a = take(makeQuestion(Kind::Input, prompt, title, defaultAnswer));
    // Cancelled and unexpected both give a null string.
    return a && !a->cancel ? a->text : QString();
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    Question q = makeQuestion(Kind::OpenFile, QString(), request.title, request.fileName);
    q.file = request;
    const Answer *a = take(q);
    if (!a || a->cancel)
        return std::nullopt;
    return a->text;
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    Question q = makeQuestion(Kind::SaveFile, QString(), request.title, request.fileName);
    q.file = request;
    const Answer *a = take(q);
    if (!a || a->cancel)
        return std::nullopt;
    return a->text;
}

uint32_t ScriptedDialogs::color(uint32_t preset)
{
    Question q = makeQuestion(Kind::Color);
    q.color = preset;
    // The number as decimal text, 255 as "255", so that the report of an unexpected question can
    // show it.
    q.preset = QString::number(preset);
    const Answer *a = take(q);
    return a && !a->cancel ? a->color : preset;
}

FontChoice ScriptedDialogs::font(const FontChoice &preset)
{
    Question q = makeQuestion(Kind::Font);
    q.font = preset;
    q.preset = preset.name;
    const Answer *a = take(q);
    // Declining hands the preset back, so the caller sees no change.
    return a && !a->cancel ? a->font : preset;
}

} // namespace forms
