// Flash movies: any bytes in; what the rewriter serves must be a whole movie that reads back
// with the same frame count and carries the control script in its first frame.
#include "forms/ruffle/swf/swfmovie.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/movie/swftags.h"

#include <cstdio>
#include <cstdlib>

using forms::MovieError;
using namespace forms::swf;

namespace
{

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_swf: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = fuzz::bytes(data, size);
    const SwfRead read = readSwf(file);
    const SwfPrepared prepared = prepareMovie(file);
    check(prepared.error == read.error && prepared.fault == read.fault,
        "reading and rewriting disagree");
    check((read.error == MovieError::None) == (read.fault == SwfFault::None),
        "an error without a fault");
    if (prepared.error != MovieError::None) {
        check(prepared.bytes.isEmpty(), "a refused movie has bytes");
        return 0;
    }

    const QByteArray &out = prepared.bytes;
    const SwfRead again = readSwf(out);
    check(again.error == MovieError::None, "the served movie does not read back");
    check(again.info.compression == read.info.compression, "compression changed");
    check(again.info.version == qMax(read.info.version, kControlVersion), "version");
    check(again.info.frameCount == read.info.frameCount, "frame count changed");
    check(again.info.width == read.info.width && again.info.height == read.info.height,
        "stage changed");
    check(again.info.frameRate == read.info.frameRate, "frame rate changed");
    check(again.info.background == read.info.background, "background changed");

    const QByteArray body = kxtest::swfData(out);
    check(kxtest::swfLengthField(out) == quint32(body.size() + 8), "length field");
    check(again.body == body, "data after the tags");
    const kxtest::SwfTags walked = kxtest::walkSwfTags(body);
    check(walked.whole, "the tags do not walk exactly to the End tag at the end");

    // The control script is a whole tag before the first ShowFrame (or the End tag).
    const QByteArray control = controlActionTag();
    qsizetype at = -1;
    for (qsizetype i = 0; i < walked.tags.size(); ++i) {
        const kxtest::SwfTag &tag = walked.tags[i];
        if (tag.code == 1 || tag.code == 0) {
            check(at >= 0, "no control script in frame 1");
            check(at + 1 == i, "the control script is not just before frame 1 ends");
            break;
        }
        if (body.mid(tag.start, tag.end - tag.start) == control)
            at = i;
    }

    // Rewriting the served movie again only adds another script.
    const SwfPrepared twice = prepareMovie(out);
    check(twice.error == MovieError::None, "the served movie is refused");
    check(kxtest::swfData(twice.bytes).size() == body.size() + control.size(), "second rewrite");
    return 0;
}
