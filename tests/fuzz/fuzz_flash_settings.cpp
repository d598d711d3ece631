// The Flash window's settings file flash1.fla: the lines its load gives the boxes, what the
// window and the send of all pages take from them, and the file its save writes.
#include "core/flash/flash_settings.h"
#include "core/lang/codepage.h"
#include "core/lang/numbers.h"
#include "core/transfer/send_all_pages.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

namespace
{

bool codePageKeeps(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (cp::decode(cp::encode(line)) != line)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines
        = flash::readSettings(fuzz::writeFile(flash::settingsFileName, fuzz::bytes(data, size)));
    if (lines.size() > flash::kSettingsLines)
        std::abort();

    // The window's values after its load: a missing line keeps the box's text at start.
    QStringList values = { fuzz::folder() + flash::defaultMovie, QStringLiteral("1"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("320"), QStringLiteral("177") };
    for (int i = 0; i < lines.size(); ++i)
        values[i] = lines.at(i);

    (void)flash::frameCaption(values.at(1), values.at(2));
    const int frames = transfer::flashFrameCount(lang::val(values.at(1)), lang::val(values.at(2)));
    if (frames < 0)
        std::abort();
    // The send steps from the start frame through at most a full transfer of frames.
    const int first = flash::firstFrameIndex(values.at(1));
    if (first > INT_MAX - 256 || first < INT_MIN + 256)
        std::abort();

    // Saved and loaded again, the boxes get the same texts.
    const QString saved = fuzz::folder() + QStringLiteral("saved.fla");
    if (!flash::writeSettings(saved, values))
        std::abort();
    if (codePageKeeps(values) && flash::readSettings(saved) != values)
        std::abort();
    return 0;
}
