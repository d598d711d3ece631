#pragma once
// Dialogs for tests: the answers are queued in advance, in the order the questions will come,
// and every question asked is recorded with its kind, prompt, title and preset. A message box
// with only OK is recorded and needs no answer. A question that finds no answer of its kind at the
// front of the queue is unexpected: it is recorded in unexpected(), reported to the handler
// set with setOnUnexpected() (a test passes ADD_FAILURE there) and answered as Cancel or No
// would answer it. A message box's answer is the one queued, whichever button it opened with;
// the button is recorded, so a test checks it there.
#include "forms/dialogs.h"

#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

namespace forms
{

class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Color, Font };

    struct Question {
        Kind kind = Kind::Message;
        QString prompt;
        QString title;
        // Input box: the default answer; file dialogs: the preset file name.
        QString preset;
        MessageButtons buttons = MessageButtons::Ok;
        DefaultButton defaultButton = DefaultButton::First;
        FileDialogRequest file;
        uint32_t color = 0;
        FontChoice font;
    };

    void answerYes();
    void answerNo();
    // The answers of an OK / Cancel message box.
    void answerOk();
    void answerCancel();
    void answerInput(const QString &text);
    void cancelInput();
    void answerOpenFile(const QString &path);
    void cancelOpenFile();
    void answerSaveFile(const QString &path);
    void cancelSaveFile();
    void answerColor(uint32_t color);
    void cancelColor();
    void answerFont(const FontChoice &font);
    void cancelFont();

    const QVector<Question> &asked() const { return m_asked; }
    // The prompts (file dialogs: titles) in the order asked.
    QStringList prompts() const;
    int beeps() const { return m_beeps; }
    const QStringList &unexpected() const { return m_unexpected; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void setOnUnexpected(std::function<void(const QString &)> handler);
    void clear();

    MessageAnswer messageBox(const QString &prompt, MessageButtons buttons, const QString &title,
        DefaultButton defaultButton) override;
    QString inputBox(
        const QString &prompt, const QString &title, const QString &defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    uint32_t color(uint32_t preset) override;
    FontChoice font(const FontChoice &preset) override;
    void beep() override { ++m_beeps; }

private:
    struct Answer {
        Kind kind = Kind::Message;
        bool cancel = false;
        MessageAnswer message = MessageAnswer::Ok;
        QString text;
        uint32_t color = 0;
        FontChoice font;
    };

    static Answer makeAnswer(Kind kind, bool cancel = false);
    static Question makeQuestion(Kind kind, const QString &prompt = QString(),
        const QString &title = QString(), const QString &preset = QString());
    void queue(Answer answer) { m_answers.push_back(std::move(answer)); }
    // Records the question; the front answer when it is of its kind, else nullptr after
    // reporting the question as unexpected.
    const Answer *take(const Question &question);

    std::deque<Answer> m_answers;
    Answer m_current;
    QVector<Question> m_asked;
    QStringList m_unexpected;
    std::function<void(const QString &)> m_onUnexpected;
    int m_beeps = 0;
};

} // namespace forms
