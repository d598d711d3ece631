// The exchange files between the main program, the network watcher and the automatic sender:
// the stamp file, the sender status file, the share folder line, and the watcher's estimate of
// a send from the exchange play file.
#include "core/exchange/exchange_files.h"
#include "core/exchange/watcher_pass.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDateTime>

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
    return 0;
}
