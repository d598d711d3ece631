#include "core/exchange/watcher_pass.h"

#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"

#include <QFile>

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
PassEnd waitForSender(
    const QString &statusPath, const WatchHooks &hooks, const WatchSettings &settings)
{
    const qint64 deadline = hooks.clockMs() + settings.relmosTimeoutMs;
    for (;;) {
        SenderStatus status = readSenderStatus(statusPath);
        // The answer may have come just before the sender ended: read once more after
        // seeing it gone.
        if (status == SenderStatus::NotYet && !hooks.relmosRunning()) {
            status = readSenderStatus(statusPath);
            if (status == SenderStatus::NotYet) {
                hooks.status(latin(kWatchRelmosNoAnswer));
                return PassEnd::RelmosNoAnswer;
            }
        }
        if (status == SenderStatus::Sent)
            return PassEnd::Replied;
        if (status == SenderStatus::Failed) {
            hooks.status(latin(kWatchRelmosError));
            return PassEnd::RelmosFailed;
        }
        if (hooks.clockMs() >= deadline) {
            hooks.status(latin(kWatchRelmosTimeOut));
            return PassEnd::RelmosTimedOut;
        }
        if (hooks.stopRequested())
            return PassEnd::Stopped;
        if (!hooks.wait(settings.statusPauseMs))
            return PassEnd::Quitting;
    }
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
    const WatchHooks &hooks, const WatchSettings &settings)
{
    const ShareFolder share = resolveShareFolder(sharePath, signFolder);
    if (share.problem != ShareFolder::Problem::None) {
        const QString problem = watchShareProblemText(sharePath, signFolder);
        hooks.status(problem.isEmpty() ? sharePath + kStamp + latin(kWatchNoStamp) : problem);
        return PassEnd::NoStamp;
    }

    const auto sharedStamp = files::findFileNoCase(share.folder, kStamp);
    const QString signStamp = files::resolve(signFolder, kStamp);
    if (!sharedStamp || !files::copyFileAtomically(*sharedStamp, signStamp)) {
        hooks.status(sharePath + kStamp + latin(kWatchNoStamp));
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

    hooks.status(latin(kWatchNewInfo));
    QString notArrived;
    for (const QString &name : dataFileNames()) {
        const bool essential = name != latin(kSettingsFile);
        const auto source = files::findFileNoCase(share.folder, name);
        if (!source) {
            // Without its page settings the sender takes those the sign folder holds.
            hooks.status(sharePath + name + latin(kWatchFileMissing));
            if (essential && notArrived.isEmpty())
                notArrived = sharePath + name + latin(kWatchFileMissing);
            continue;
        }
        if (!files::copyFileAtomically(*source, files::resolve(signFolder, name))) {
            hooks.status(sharePath + name + latin(kWatchCopyError));
            if (notArrived.isEmpty())
                notArrived = sharePath + name + latin(kWatchCopyError);
        }
    }
    if (!notArrived.isEmpty()) {
        // The request stays unhandled: the next pass looks for the files again, and the
        // pictures wait in the share for it.
        hooks.status(notArrived + latin(kWatchNotSent));
        return PassEnd::Incomplete;
    }

    // A picture leaves the share only once its copy is whole in the sign folder.
    for (const QString &picture : pictureNames(share.folder)) {
        if (!files::copyFileAtomically(
                share.folder + picture, files::resolve(signFolder, picture))) {
            hooks.status(sharePath + picture + latin(kWatchCopyError) + latin(kWatchNotSent));
            return PassEnd::PictureFailed;
        }
        QFile::remove(share.folder + picture);
    }
    hooks.pump();

    // Written before the sender starts, so that it cannot replace the sender's answer, and
    // so that an answer from an earlier run cannot be taken for this one.
    const QString statusPath = files::resolve(signFolder, latin(kStatusFile));
    if (!files::writeAnsiLines(statusPath, { latin(kStatusPlease) })) {
        hooks.status(signFolder + latin(kStatusFile) + latin(kWatchWriteError));
        return PassEnd::StatusNotWritten;
    }
    if (!hooks.startRelmos()) {
        hooks.status(signFolder + latin(kWatchRelmosMissing));
        state.failedStamp = newstamp;
        return PassEnd::RelmosNotStarted;
    }
    const PassEnd sent = waitForSender(statusPath, hooks, settings);
    if (sent != PassEnd::Replied) {
        if (sent != PassEnd::Stopped && sent != PassEnd::Quitting)
            state.failedStamp = newstamp;
        return sent;
    }
    hooks.status(latin(kWatchRelmosOk));

    std::optional<StampFile> current;
    for (;;) {
        hooks.pump();
        const auto found = files::findFileNoCase(share.folder, kStamp);
        if (found && (current = readStampFile(*found)))
            break;
        if (hooks.stopRequested())
            return PassEnd::Stopped;
        if (!hooks.wait(settings.shareRetryMs))
            return PassEnd::Quitting;
    }

    if (!files::writeAnsiLines(signStamp, replyLines(newstamp))) {
        hooks.status(signFolder + kStamp + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    // From here on the request counts as handled, also when the reply cannot reach the share.
    if (!files::copyFileAtomically(signStamp, files::resolve(signFolder, latin(kLastStampFile)))) {
        hooks.status(signFolder + latin(kLastStampFile) + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    if (current->stamp != newstamp)
        return PassEnd::Superseded;
    if (!files::copyFileAtomically(signStamp, files::resolve(share.folder, kStamp))) {
        hooks.status(sharePath + kStamp + latin(kWatchWriteError));
        return PassEnd::ReplyNotWritten;
    }
    hooks.status(latin(kWatchReplied));
    return PassEnd::Replied;
}

} // namespace exchange
