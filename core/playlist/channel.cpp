/*
 * Sorts a text into a command by tests in a fixed order: the slash mark, the whole words, the
 * NEWRTF prefix, then the last character. The words must come before the last test, since LOADRTF
 * ends in "F" and would otherwise open a text file.
 */
#include "core/playlist/channel.h"

namespace playlist
{

namespace
{

const QChar kNameMark = QLatin1Char('/');

ChannelCommand byLastCharacter(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QChar last = name.back();
    if (last == QLatin1Char('Y') || last == QLatin1Char('y'))
        return { Command::OpenPlayFile, name };
    if (last == QLatin1Char('F') || last == QLatin1Char('f'))
        return { Command::OpenText, name };
    return {};
}

} // namespace

ChannelCommand parseChannel(const QString &text)
{
    static const struct {
        const char *word;
        Command command;
    } words[] = {
        { "NEWRGY", Command::NewPlayFile },
        { "LOADRTF", Command::LoadText },
        { "SAVERTF", Command::SaveTextAs },
        { "SAVERGY", Command::SavePlayFileAs },
        { "WRITERGY", Command::WritePlayFile },
    };
    // Behind the mark only the ending counts: "/NEWRTF1.RTF" opens NEWRTF1.RTF, while without the
    // slash it would ask for a new text named "1.RTF".
    if (text.startsWith(kNameMark))
        return byLastCharacter(text.mid(1));
    for (const auto &w : words) {
        if (text == QLatin1String(w.word))
            return { w.command, QString() };
    }
    if (text.startsWith(QLatin1String("NEWRTF")))
        return { Command::NewText, text.mid(6) };
    return byLastCharacter(text);
}

QString nameMessage(const QString &name)
{
    return kNameMark + name;
}

} // namespace playlist
