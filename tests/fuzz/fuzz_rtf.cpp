// The rich-text reader: RTF as the Windows rich-text control writes it, or plain text.
#include "core/richtext/rtfreader.h"
#include "core/richtext/rtfwriter.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    if (richtext::isRtf(in)) {
        for (const char *codePage : { "CP950", "GBK" }) {
            const richtext::RtfReadResult read
                = richtext::readRtf(in, QString::fromLatin1(codePage));
            // What was read must write and read again.
            (void)richtext::readRtf(
                richtext::writeRtf(read.content, QStringLiteral("CP950")), QStringLiteral("CP950"));
        }
    } else {
        (void)richtext::readPlainText(in, QStringLiteral("CP950"), richtext::defaultAttributes());
    }
    return 0;
}
