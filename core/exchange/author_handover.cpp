#include "core/exchange/author_handover.h"

#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"

namespace exchange
{
namespace
{

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The later of two stamps; either may be "" or of another form.
QString laterStamp(const QString &a, const QString &b)
{
    const auto ta = parseHandOverStamp(a);
    const auto tb = parseHandOverStamp(b);
    if (!ta)
        return b;
    if (!tb)
        return a;
    return *tb > *ta ? b : a;
}

// The stamp of the last request this program folder wrote, also by an earlier run.
QString lastWrittenStamp(const QString &programFolder)
{
    const auto file = readStampFile(files::resolve(programFolder, QLatin1String(kStampFile)));
    return file ? file->stamp : QString();
}

// The status text for a file that did not reach the share folder.
QString copyFailureText(const files::CopyOutcome &copy, const QString &name)
{
    const bool inShare = copy.problem == files::CopyProblem::DestinationLink
        || copy.problem == files::CopyProblem::DestinationNotRegular;
    switch (refusalOf(copy.problem)) {
    case Refusal::Link:
        return text(kShareLinkNotWritten).arg(name);
    case Refusal::NotRegular:
        return text(inShare ? kShareNotRegularNotWritten : kFileNotRegular).arg(name);
    case Refusal::StillBeingWritten:
        return text(kFileChanging).arg(name);
    case Refusal::NoRoom:
        return text(kShareNoRoom).arg(name);
    default:
        break;
    }
    return text(kCopyFailed).arg(name);
}

// The status text for the share's stamp file that no reply can come through.
QString unreadableReplyText(Refusal refusal)
{
    const QString name = QLatin1String(kStampFile);
    switch (refusal) {
    case Refusal::Link:
        return text(kShareLinkNotRead).arg(name);
    case Refusal::NotRegular:
        return text(kShareNotRegularNotRead).arg(name);
    default:
        break;
    }
    return text(kShareTooLargeNotRead).arg(name);
}

} // namespace

std::optional<QString> shareFolderAnswer(const QString &answer)
{
    if (answer.trimmed().isEmpty())
        return std::nullopt;
    return answer;
}

QString shareFolderProblemText(const QString &sharePath, const QString &programFolder)
{
    switch (resolveShareFolder(sharePath, programFolder).problem) {
    case ShareFolder::Problem::None:
        return QString();
    case ShareFolder::Problem::Empty:
        return text(kShareEmpty);
    case ShareFolder::Problem::WindowsShare:
        return text(kShareWindowsName).arg(sharePath);
    case ShareFolder::Problem::NotFound:
        return text(kShareNotFound).arg(sharePath);
    case ShareFolder::Problem::OwnFolder:
        return text(kShareOwnFolder).arg(sharePath);
    }
    return QString();
}

HandOverResult handOver(const QString &programFolder, const QString &sharePath,
    HandOverState &state, services::WindowServices &window, const PageSettingsAccess &pages)
{
    HandOverResult result;
    const ShareFolder share = resolveShareFolder(sharePath, programFolder);
    if (share.problem != ShareFolder::Problem::None) {
        window.showStatus(shareFolderProblemText(sharePath, programFolder));
        return result;
    }

    // An exchange file left behind in the share by an earlier hand-over would travel with the
    // new stamp, so a missing one stops the hand-over before anything is written.
    QStringList sources;
    for (const QString &name : dataFileNames()) {
        const auto found = files::findFileNoCase(programFolder, name);
        if (!found) {
            window.showStatus(text(kFileMissing).arg(name));
            return result;
        }
        sources << *found;
    }

    const QString stampPath = files::resolve(programFolder, QLatin1String(kStampFile));
    const QString stamp = nextHandOverStamp(
        window.now(), laterStamp(state.netstamp, lastWrittenStamp(programFolder)));
    if (!files::writeAnsiLines(stampPath, requestLines(stamp))) {
        window.showStatus(text(kFileNotWritten).arg(QLatin1String(kStampFile)));
        return result;
    }

    QStringList names = dataFileNames();
    for (const QString &picture : pictureNames(programFolder)) {
        names << picture;
        sources << programFolder + picture;
    }
    names << QLatin1String(kStampFile);
    sources << stampPath;

    pages.closePageSettings();
    bool copied = true;
    files::CopyRules intoShare;
    intoShare.destination = files::Links::Refuse;
    for (int i = 0; i < names.size() && copied; ++i) {
        const files::CopyOutcome copy
            = files::copyFile(sources[i], files::resolve(share.folder, names[i]), intoShare);
        copied = copy.ok();
        if (copied)
            result.copied << names[i];
        else
            window.showStatus(copyFailureText(copy, names[i]));
    }
    pages.reopenPageSettings();
    if (!copied) {
        result.end = HandOverEnd::CopyFailed;
        return result;
    }
    state.netstamp = stamp;

    const QString replyCopy = files::resolve(programFolder, QLatin1String(kReplyCopy));
    for (;;) {
        if (window.stopRequested()) {
            window.showStatus(text(kCancelled));
            result.end = HandOverEnd::Cancelled;
            return result;
        }
        const auto shared = files::findFileNoCase(share.folder, QLatin1String(kStampFile));
        std::optional<StampFile> reply;
        int pause = kShareRetryMs;
        if (shared) {
            files::CopyRules fromShare;
            fromShare.source = files::Links::Refuse;
            fromShare.maxBytes = files::bound::kPlayFile;
            const files::CopyOutcome copy = files::copyFile(*shared, replyCopy, fromShare);
            if (copy.ok()) {
                reply = readStampFile(replyCopy);
            } else if (lasting(refusalOf(copy.problem))) {
                state.retstamp.clear();
                window.showStatus(unreadableReplyText(refusalOf(copy.problem)));
                result.end = HandOverEnd::ReplyRefused;
                return result;
            }
        }
        state.retstamp = reply ? reply->stamp : QString();
        // A line 1 that is no stamp is a file caught while another program writes it.
        if (reply && parseHandOverStamp(reply->stamp)) {
            // Compared with the state, not with this call's own stamp: a later hand-over that
            // started while this one waited has replaced the request, and its reply ends both.
            if (reply->stamp == state.netstamp && reply->isReply()) {
                window.showStatus(text(kSendOk));
                result.end = HandOverEnd::Sent;
                return result;
            }
            if (reply->stamp != state.netstamp) {
                window.showStatus(text(kSendFailed));
                result.end = HandOverEnd::Superseded;
                return result;
            }
            window.showStatus(text(kNotReadYet));
            pause = kNotReadYetMs;
        }
        // A share folder that cannot be read for a moment is waited for like a watcher that
        // has not answered yet.
        if (!window.wait(pause)) {
            result.end = HandOverEnd::Quitting;
            return result;
        }
    }
}

} // namespace exchange
