#include "core/exchange/watcher_pass.h"

#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/numbers.h"
#include "core/playfile/play_file.h"
#include "core/tables/tables.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace exchange
{
namespace
{

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kStamp = latin(kStampFile);

// Waits until the sender has written its answer. Sent only for "SEND LED OK...", which the
// sender writes after its transfer; everything else ends the pass without a reply.
PassEnd waitForSender(const QString &statusPath, qint64 deadline, services::WindowServices &window,
    const SenderProcess &sender, const WatchSettings &settings)
{
    for (;;) {
        SenderStatus status = readSenderStatus(statusPath);
        // The answer may have come just before the sender ended: read once more after
        // seeing it gone.
        if (status == SenderStatus::NotYet && !sender.running()) {
            status = readSenderStatus(statusPath);
            if (status == SenderStatus::NotYet) {
                window.showStatus(latin(kWatchRelmosNoAnswer));
                return PassEnd::RelmosNoAnswer;
            }
        }
        if (status == SenderStatus::Sent)
            return PassEnd::Replied;
        if (status == SenderStatus::Failed) {
            window.showStatus(latin(kWatchRelmosError));
            return PassEnd::RelmosFailed;
        }
        if (sender.clockMs() >= deadline) {
            window.showStatus(latin(kWatchRelmosTimeOut));
            return PassEnd::RelmosTimedOut;
        }
        if (window.stopRequested())
            return PassEnd::Stopped;
        if (!window.wait(settings.statusPauseMs))
            return PassEnd::Quitting;
    }
}

// The number at the start of a play-file line, within 0..most; nothing for a missing line.
std::optional<double> lineNumber(const playfile::Lines &lines, int number, double most)
{
    const auto &text = lines[number - 1];
    if (!text)
        return std::nullopt;
    return std::clamp(vb::roundHalfEven(vb::val(*text)), 0.0, most);
}

// The reply wait after the transfer, and the pause before RET.TXT when it is missing.
constexpr qint64 kSenderWaitsMs = 500 + 500;
// No wait is longer than a week, whatever a play file holds.
constexpr double kLongestWaitMs = 7.0 * 24 * 3600 * 1000;

} // namespace

qint64 relmosSendEstimateMs(const QString &playFilePath)
{
    const playfile::ReadResult read = playfile::readLines(playFilePath);
    if (!read.opened)
        return 0;
    const playfile::Lines &lines = read.lines;
    const auto type = lineNumber(lines, playfile::line::BoardType, 1000);
    const auto length = lineNumber(lines, playfile::line::SignLength, 65535);
    const auto height = lineNumber(lines, playfile::line::SignHeight, 65535);
    const auto pages = lineNumber(lines, playfile::line::CurrentPage, 9999);
    const auto &portSettings = lines[playfile::line::PortSettings - 1];
    if (!type || !length || !height || !pages || !portSettings)
        return 0;
    const double baud = vb::val(portSettings->section(QLatin1Char(','), 0, 0));
    if (!(baud > 0))
        return 0;
    // A board type outside the table sends no bitmaps.
    const int planes = tables::colourPlanes(static_cast<int>(*type)).value_or(0);
    const double bytes = std::ceil(*length / 8) * *height * planes * *pages;
    const double lineMs = std::ceil(bytes * 11 * 1000 / baud);
    return static_cast<qint64>(std::min(lineMs, kLongestWaitMs)) + kSenderWaitsMs;
}

qint64 relmosTimeoutMs(const QString &playFilePath, const WatchSettings &settings)
{
    return settings.relmosTimeoutMs + 3 * relmosSendEstimateMs(playFilePath);
}

namespace
{

// From the wait for the sender's answer on: the reply into the share's stamp file. The stamp
// is taken by value, as a resumed wait hands in the state's own, which this clears.
PassEnd awaitSenderAndReply(const QString &signFolder, const QString &sharePath,
    const ShareFolder &share, const QString newstamp, qint64 deadline, WatchState &state,
    services::WindowServices &window, const SenderProcess &sender, const WatchSettings &settings)
{
    state.sendingStamp.clear();
    const QString statusPath = files::resolve(signFolder, latin(kStatusFile));
    const PassEnd sent = waitForSender(statusPath, deadline, window, sender, settings);
    if (sent == PassEnd::Stopped || sent == PassEnd::Quitting) {
        // The sender is still at work: the next watch waits for it.
        state.sendingStamp = newstamp;
        state.sendingDeadlineMs = deadline;
        return sent;
    }
    if (sent != PassEnd::Replied) {
        state.failedStamp = newstamp;
        return sent;
    }
    window.showStatus(latin(kWatchRelmosOk));

    const QString signStamp = files::resolve(signFolder, kStamp);
    std::optional<StampFile> current;
    for (;;) {
        window.pump();
        const auto found = files::findFileNoCase(share.folder, kStamp);
        if (found && (current = readStampFile(*found)))
            break;
        if (window.stopRequested())
            return PassEnd::Stopped;
        if (!window.wait(settings.shareRetryMs))
            return PassEnd::Quitting;
    }

    if (!files::writeAnsiLines(signStamp, replyLines(newstamp))) {
        window.showStatus(signFolder + kStamp + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    // From here on the request counts as handled, also when the reply cannot reach the share.
    if (!files::copyFileAtomically(signStamp, files::resolve(signFolder, latin(kLastStampFile)))) {
        window.showStatus(signFolder + latin(kLastStampFile) + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    if (current->stamp != newstamp)
        return PassEnd::Superseded;
    if (!files::copyFileAtomically(signStamp, files::resolve(share.folder, kStamp))) {
        window.showStatus(sharePath + kStamp + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    window.showStatus(latin(kWatchReplied));
    return PassEnd::Replied;
}

} // namespace

QString watchShareProblemText(const QString &sharePath, const QString &signFolder)
{
    switch (resolveShareFolder(sharePath, signFolder).problem) {
    case ShareFolder::Problem::Empty:
        return latin(kWatchShareEmpty);
    case ShareFolder::Problem::WindowsShare:
        return sharePath + latin(kWatchShareWindows);
    case ShareFolder::Problem::OwnFolder:
        return sharePath + latin(kWatchShareOwn);
    case ShareFolder::Problem::None:
    case ShareFolder::Problem::NotFound:
        break;
    }
    return QString();
}

PassEnd watchPass(const QString &signFolder, const QString &sharePath, WatchState &state,
    services::WindowServices &window, const SenderProcess &sender, const WatchSettings &settings)
{
    const ShareFolder share = resolveShareFolder(sharePath, signFolder);
    if (share.problem != ShareFolder::Problem::None) {
        const QString problem = watchShareProblemText(sharePath, signFolder);
        window.showStatus(problem.isEmpty() ? sharePath + kStamp + latin(kWatchNoStamp) : problem);
        return PassEnd::NoStamp;
    }
    if (!state.sendingStamp.isEmpty())
        return awaitSenderAndReply(signFolder, sharePath, share, state.sendingStamp,
            state.sendingDeadlineMs, state, window, sender, settings);

    const auto sharedStamp = files::findFileNoCase(share.folder, kStamp);
    const QString signStamp = files::resolve(signFolder, kStamp);
    if (!sharedStamp || !files::copyFileAtomically(*sharedStamp, signStamp)) {
        window.showStatus(sharePath + kStamp + latin(kWatchNoStamp));
        return PassEnd::NoStamp;
    }
    const auto request = readStampFile(signStamp);
    if (!request)
        return PassEnd::NoStamp;
    // A reply is no request: the files it answered have been sent, and their pictures have
    // left the share.
    if (request->stamp.isEmpty() || request->isReply())
        return PassEnd::NothingNew;
    const QString &newstamp = request->stamp;
    const auto last = readStampFile(files::resolve(signFolder, latin(kLastStampFile)));
    if ((last && last->stamp == newstamp) || newstamp == state.failedStamp)
        return PassEnd::NothingNew;

    window.showStatus(latin(kWatchNewInfo));
    QString notArrived;
    for (const QString &name : dataFileNames()) {
        const bool essential = name != latin(kSettingsFile);
        const auto source = files::findFileNoCase(share.folder, name);
        if (!source) {
            // Without its page settings the sender takes those the sign folder holds.
            window.showStatus(sharePath + name + latin(kWatchFileMissing));
            if (essential && notArrived.isEmpty())
                notArrived = sharePath + name + latin(kWatchFileMissing);
            continue;
        }
        if (!files::copyFileAtomically(*source, files::resolve(signFolder, name))) {
            window.showStatus(sharePath + name + latin(kWatchCopyError));
            if (notArrived.isEmpty())
                notArrived = sharePath + name + latin(kWatchCopyError);
        }
    }
    if (!notArrived.isEmpty()) {
        // The request stays unhandled: the next pass looks for the files again, and the
        // pictures wait in the share for it.
        window.showStatus(notArrived + latin(kWatchNotSent));
        return PassEnd::Incomplete;
    }

    // A picture leaves the share only once its copy is whole in the sign folder.
    for (const QString &picture : pictureNames(share.folder)) {
        if (!files::copyFileAtomically(
                share.folder + picture, files::resolve(signFolder, picture))) {
            window.showStatus(sharePath + picture + latin(kWatchCopyError) + latin(kWatchNotSent));
            return PassEnd::PictureFailed;
        }
        QFile::remove(share.folder + picture);
    }
    window.pump();

    const QString statusPath = files::resolve(signFolder, latin(kStatusFile));
    // Written before the sender starts, so that it cannot replace the sender's answer, and
    // so that an answer from an earlier run cannot be taken for this one.
    if (!files::writeAnsiLines(statusPath, { latin(kStatusPlease) })) {
        window.showStatus(signFolder + latin(kStatusFile) + latin(kWatchWriteError));
        return PassEnd::StatusNotWritten;
    }
    const qint64 deadline = sender.clockMs()
        + relmosTimeoutMs(files::resolve(signFolder, latin(kPlayFile)), settings);
    if (!sender.start()) {
        window.showStatus(signFolder + latin(kWatchRelmosMissing));
        state.failedStamp = newstamp;
        return PassEnd::RelmosNotStarted;
    }
    return awaitSenderAndReply(
        signFolder, sharePath, share, newstamp, deadline, state, window, sender, settings);
}

} // namespace exchange
