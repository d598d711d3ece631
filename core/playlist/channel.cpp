/*
 * Translates between the texts of the command box and commands. Both directions take the words
 * from kCommandWords, and parseChannel tries its rules from the most specific to the loosest, so
 * their order decides the result.
 */
#include "core/playlist/channel.h"

namespace playlist
{

namespace
{

const QChar kNameMark = QLatin1Char('/');

ChannelCommand byLastCharacter(const QString &name)
{
    // QString::back must not be called on an empty string.
    if (name.isEmpty())
        return {};
    const QChar last = name.back();
    if (last == QLatin1Char('Y') || last == QLatin1Char('y'))
        return { Command::OpenPlayFile, name };
    if (last == QLatin1Char('F') || last == QLatin1Char('f'))
        return { Command::OpenText, name };
    return {};
}

const char *wordOf(Command command)
{
    for (const CommandWord &w : kCommandWords) {
        if (w.command == command)
            return w.word;
    }
    return nullptr;
}

} // namespace

ChannelCommand parseChannel(const QString &text)
{
    if (text.startsWith(kNameMark))
        return byLastCharacter(text.mid(1));
    for (const CommandWord &w : kCommandWords) {
        // NEWRTF is left to the prefix test below, which keeps what follows the word:
        // "NEWRTFA.RTF" gives the name "A.RTF".
        if (w.command != Command::NewText && text == QLatin1String(w.word))
            return { w.command, QString() };
    }
    const QLatin1String newText(wordOf(Command::NewText));
    if (text.startsWith(newText))
        return { Command::NewText, text.mid(newText.size()) };
    // This must come last: "LOADRTF" and "NEWRGY" themselves end in F and Y and would otherwise be
    // taken for file names.
    return byLastCharacter(text);
}

QString nameMessage(const QString &name)
{
    return kNameMark + name;
}

QString commandMessage(Command command, const QString &name)
{
    if (command == Command::OpenPlayFile || command == Command::OpenText)
        return nameMessage(name);
    const char *word = wordOf(command);
    if (!word)
        return QString();
    const QString text = QLatin1String(word);
    return command == Command::NewText ? text + name : text;
}

} // namespace playlist
