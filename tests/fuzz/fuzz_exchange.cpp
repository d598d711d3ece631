// The exchange files between the main program, the network watcher and the automatic sender:
// the stamp file, the sender status file, the share folder line, and the watcher's estimate of
// a send from the exchange play file; then one pass of the watcher over a share whose entries
// carry the input's lines as their names, which must leave every file outside the sign folder
// and the share as it was.
#include "core/exchange/exchange_files.h"
#include "core/exchange/watcher_pass.h"
#include "core/files/atomicfile.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/fake_services.h"

#include <QDateTime>
#include <QDir>
#include <QSet>

#include <cstdlib>

namespace
{

// The folder that holds the sign folder and the share, in memory when the machine has a
// memory file system there: every copy of the pass is synced to its disk.
const QString &watchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/fuzz_exchange-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/fuzz_exchange-XXXXXX"));
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

QSet<QString> entriesOf(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A share holding a request whose every other entry is named by a line of the input (a "/",
// which no name can hold, becomes a "\"), half of them as pictures; one pass of the watcher
// with a sender that answers at once.
void watchOnePass(fuzz::Input &pieces, const QByteArray &in, bool properStamp)
{
    const QString base = watchFolder();
    const QString sign = base + QStringLiteral("sign/");
    const QString share = base + QStringLiteral("share/");
    QDir(sign).removeRecursively();
    QDir(share).removeRecursively();
    QDir(base).mkdir(QStringLiteral("sign"));
    QDir(base).mkdir(QStringLiteral("share"));

    putFile(share + QStringLiteral("TAVLOX.TXT"),
        properStamp ? QByteArray("03-07-201214:05:09\r\n") : in.left(40));
    putFile(share + QStringLiteral("TAVLOX.RGY"), in.left(2000));
    putFile(share + QStringLiteral("TAVLOX.RTF"), "{\\rtf1 x}");
    putFile(share + QStringLiteral("TAVLOX.SET"), QByteArray(30, '0'));
    for (int i = 0; i < 16 && !pieces.empty(); ++i) {
        QString name = pieces.line();
        name.replace(QLatin1Char('/'), QLatin1Char('\\'));
        name.remove(QChar(0));
        if (i % 2 == 0)
            name += QStringLiteral(".bmp");
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        putFile(share + name, "BM");
    }
    const QSet<QString> around = entriesOf(base);
    const QSet<QString> above = entriesOf(fuzz::folder());

    testing_support::FakeServices window;
    exchange::SenderProcess sender;
    sender.start = [&] {
        return files::writeAnsiLines(
            sign + QLatin1String(exchange::kStatusFile), { QLatin1String(exchange::kStatusOk) });
    };
    sender.running = [] { return false; };
    sender.clockMs = [] { return qint64(0); };
    exchange::WatchSettings settings;
    settings.settleMs = 0;
    const qint64 room = in.size() > 1 ? qint64(static_cast<unsigned char>(in[1])) << 20 : 0;
    settings.freeBytes = [room](const QString &) { return std::optional<qint64>(room); };
    exchange::WatchState state;
    (void)exchange::watchPass(sign, share, state, window, sender, settings);

    // Nothing may have been written beside the sign folder and the share.
    if (entriesOf(base) != around || entriesOf(fuzz::folder()) != above)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString stamp = exchange::readStampFile(fuzz::writeFile(QStringLiteral("TAVLOX.TXT"), in))
                              .value_or(exchange::StampFile {})
                              .stamp;
    if (exchange::parseHandOverStamp(stamp))
        (void)exchange::nextHandOverStamp(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), stamp);
    (void)exchange::readSenderStatus(fuzz::writeFile(QStringLiteral("RET.TXT"), in));
    fuzz::Input pieces(data, size);
    (void)exchange::resolveShareFolder(pieces.line(), fuzz::folder());
    const QString play = fuzz::writeFile(QStringLiteral("TAVLOX.RGY"), in);
    (void)exchange::relmosSendEstimateMs(play);
    (void)exchange::relmosTimeoutMs(play, exchange::WatchSettings {});
    watchOnePass(pieces, in, size > 0 && data[0] % 2 == 0);
    return 0;
}
