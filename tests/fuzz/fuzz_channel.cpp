// The main window's command box RGYRTF: what a text written into it asks for, the texts the
// play-list window writes, and the names a command takes from it.
#include "core/playlist/channel.h"
#include "core/playlist/play_list.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

namespace
{

using playlist::Command;

// The command a file name asks for by its last character.
Command byName(const QString &name)
{
    if (playlist::isPlayFileEntry(name))
        return Command::OpenPlayFile;
    if (playlist::isTextFileEntry(name))
        return Command::OpenText;
    return Command::None;
}

void useName(const playlist::ChannelCommand &c)
{
    switch (c.command) {
    case Command::NewText:
        (void)playlist::checkNewTextName(fuzz::folder(), c.name);
        break;
    case Command::OpenPlayFile:
    case Command::OpenText:
        (void)playlist::stemOf(c.name);
        break;
    default:
        if (!c.name.isEmpty())
            std::abort();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const playlist::ChannelCommand c = playlist::parseChannel(text);
    useName(c);
    // A command keeps its text: a new text's name is what follows the word, a file's name the
    // text itself or what follows the mark the play-list window puts in front of it.
    if (c.command == Command::NewText && QStringLiteral("NEWRTF") + c.name != text)
        std::abort();
    if ((c.command == Command::OpenPlayFile || c.command == Command::OpenText)
        && (c.name != text && playlist::nameMessage(c.name) != text))
        std::abort();

    // Whatever the name, the play-list window's message opens that file, never a command.
    const playlist::ChannelCommand named = playlist::parseChannel(playlist::nameMessage(text));
    useName(named);
    if (named.command != byName(text) || (named.command != Command::None && named.name != text))
        std::abort();
    const playlist::ChannelCommand created
        = playlist::parseChannel(QStringLiteral("NEWRTF") + text);
    if (created.command != Command::NewText || created.name != text)
        std::abort();
    return 0;
}
