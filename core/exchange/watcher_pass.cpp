#include "core/exchange/watcher_pass.h"

#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/numbers.h"
#include "core/playfile/play_file.h"
#include "core/tables/tables.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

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

// The largest exchange file of each name the watcher pulls.
qint64 shareBound(const QString &name)
{
    if (name.compare(latin(kTextFile), Qt::CaseInsensitive) == 0)
        return files::bound::kText;
    if (name.compare(latin(kSettingsFile), Qt::CaseInsensitive) == 0)
        return files::bound::kPageSettings;
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return files::bound::kPicture;
    return files::bound::kPlayFile;
}

// A copy out of the share: no link is followed, nothing larger than the kind's bound is taken,
// and, given the first look at it, a file that has changed since is left for a later pass.
files::CopyOutcome pullFromShare(
    const QString &source, const QString &destination, std::optional<files::FileLook> expected)
{
    files::CopyRules rules;
    rules.source = files::Links::Refuse;
    rules.maxBytes = shareBound(QFileInfo(source).fileName());
    rules.expected = expected;
    return files::copyFile(source, destination, rules);
}

// A copy into the share: a link there is not written through.
files::CopyOutcome pushToShare(const QString &source, const QString &destination)
{
    files::CopyRules rules;
    rules.destination = files::Links::Refuse;
    return files::copyFile(source, destination, rules);
}

// A name of the share as the status box shows it: a control character as "?".
QString shownName(const QString &name)
{
    QString shown = name;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    return shown;
}

// The text that follows the name of a share entry that is not taken.
const char *notReadText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Link:
        return kWatchLinkRefused;
    case Refusal::NotRegular:
        return kWatchNotRegular;
    case Refusal::TooLarge:
        return kWatchTooLarge;
    case Refusal::NotPlainName:
        return kWatchNotPlainName;
    case Refusal::StillBeingWritten:
        return kWatchChanging;
    case Refusal::NoRoom:
        return kWatchNoRoom;
    case Refusal::None:
    case Refusal::Other:
        break;
    }
    return kWatchCopyError;
}

// The text that follows the share's stamp file when the reply is not written into it.
const char *notWrittenText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Link:
        return kWatchLinkNotWritten;
    case Refusal::NotRegular:
        return kWatchNotRegularNotWritten;
    case Refusal::TooLarge:
        return kWatchTooLargeNotWritten;
    case Refusal::NoRoom:
        return kWatchNoRoomNotWritten;
    default:
        break;
    }
    return kWatchWriteError;
}

// The status text of a pull that failed.
QString pullFailureText(
    const files::CopyOutcome &copy, const QString &sharePath, const QString &name)
{
    if (copy.problem == files::CopyProblem::SourceMissing)
        return sharePath + name + latin(kWatchFileMissing);
    return sharePath + name + latin(notReadText(refusalOf(copy.problem)));
}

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
    return std::clamp(lang::roundHalfEven(lang::val(*text)), 0.0, most);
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
    const double baud = lang::val(portSettings->section(QLatin1Char(','), 0, 0));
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
    // A share's stamp file that has become a link, a folder or a FIFO, or has grown beyond any
    // stamp file, stays so: the wait ends, and the reply is kept here and not written into it.
    Refusal refused = Refusal::None;
    for (;;) {
        window.pump();
        if (const auto found = files::findFileNoCase(share.folder, kStamp)) {
            files::ReadProblem problem = files::ReadProblem::None;
            if ((current = readStampFile(*found, files::Links::Refuse, &problem)))
                break;
            if (lasting(refusalOf(problem))) {
                refused = refusalOf(problem);
                break;
            }
        }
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
    if (refused != Refusal::None) {
        window.showStatus(sharePath + kStamp + latin(notWrittenText(refused)));
        return PassEnd::ReplyNotWritten;
    }
    if (current->stamp != newstamp)
        return PassEnd::Superseded;
    const files::CopyOutcome reply = pushToShare(signStamp, files::resolve(share.folder, kStamp));
    if (!reply.ok()) {
        window.showStatus(sharePath + kStamp + latin(notWrittenText(refusalOf(reply.problem))));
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
    if (!sharedStamp) {
        window.showStatus(sharePath + kStamp + latin(kWatchNoStamp));
        return PassEnd::NoStamp;
    }
    // The first look at the stamp file: the request is taken only when the stamp file is still
    // this file after the settling pause, so a stamp being written is not answered half read.
    const std::optional<files::FileLook> stampLook
        = files::lookAt(*sharedStamp, files::Links::Refuse);
    const files::CopyOutcome stampCopy = pullFromShare(*sharedStamp, signStamp, stampLook);
    if (!stampCopy.ok()) {
        // The sign folder that cannot take the copy is no missing stamp file.
        if (stampCopy.problem == files::CopyProblem::WriteFailed)
            window.showStatus(signFolder + kStamp + latin(kWatchWriteError));
        else if (stampCopy.problem == files::CopyProblem::SourceMissing
            || stampCopy.problem == files::CopyProblem::SourceUnreadable)
            window.showStatus(sharePath + kStamp + latin(kWatchNoStamp));
        else
            window.showStatus(pullFailureText(stampCopy, sharePath, kStamp));
        return PassEnd::NoStamp;
    }
    const auto request = readStampFile(signStamp);
    if (!request)
        return PassEnd::NoStamp;
    const QString &newstamp = request->stamp;
    const auto last = readStampFile(files::resolve(signFolder, latin(kLastStampFile)));
    if (last && last->stamp == newstamp)
        return PassEnd::NothingNew;
    // A reply is no request: the files it answered have been sent, and their pictures have
    // left the share.
    if (request->isReply())
        return PassEnd::NothingNew;
    // Anything else than a stamp as the main program writes it is no request: a stamp file
    // caught while it is written, or one of another program.
    if (!parseHandOverStamp(newstamp)) {
        window.showStatus(sharePath + kStamp + latin(kWatchNoStampForm));
        return PassEnd::NoStamp;
    }
    if (newstamp == state.failedStamp)
        return PassEnd::NothingNew;

    window.showStatus(latin(kWatchNewInfo));
    // The first look at every file of the request; each is taken only as it was then, after the
    // settling pause, so a file that is being written over in place is not taken half written.
    struct Pull {
        QString name;
        std::optional<QString> source;
        std::optional<files::FileLook> look;
    };
    QList<Pull> dataFiles;
    for (const QString &name : dataFileNames()) {
        Pull pull { name, files::findFileNoCase(share.folder, name), std::nullopt };
        if (pull.source)
            pull.look = files::lookAt(*pull.source, files::Links::Refuse);
        dataFiles << pull;
    }
    // A picture is named in the page records, so only a plain name can be one; any other entry
    // of a picture's name stays in the share, and since no page can name it the message is
    // whole without it.
    QList<Pull> pictures;
    for (const QString &picture : pictureNames(share.folder, PictureEntries::All)) {
        if (!files::isPlainName(picture)) {
            window.showStatus(sharePath + shownName(picture) + latin(kWatchNotPlainName));
            continue;
        }
        pictures << Pull { picture, share.folder + picture,
            files::lookAt(share.folder + picture, files::Links::Refuse) };
    }

    // What the pull would put on the disk, counted before anything is pulled. A file beyond
    // the bound of its kind is refused on its own and never copied.
    if (pictures.size() > kMostPictures) {
        window.showStatus(latin(kWatchTooManyPictures).arg(pictures.size()).arg(kMostPictures));
        return PassEnd::TooLarge;
    }
    qint64 incoming = 0;
    for (const QList<Pull> *group : { &dataFiles, &pictures }) {
        for (const Pull &pull : *group) {
            if (pull.look && pull.look->size <= shareBound(pull.name))
                incoming += pull.look->size;
        }
    }
    const std::optional<qint64> room
        = settings.freeBytes ? settings.freeBytes(signFolder) : std::nullopt;
    if (room && *room - incoming < kLeastFreeBytes) {
        constexpr qint64 mb = qint64(1) << 20;
        window.showStatus(latin(kWatchHandOverTooLarge)
                              .arg((incoming + mb - 1) / mb)
                              .arg(std::max<qint64>(*room, 0) / mb));
        return PassEnd::TooLarge;
    }

    if (settings.settleMs > 0) {
        if (!window.wait(settings.settleMs))
            return PassEnd::Quitting;
        if (window.stopRequested())
            return PassEnd::Stopped;
    }
    if (files::lookAt(*sharedStamp, files::Links::Refuse) != stampLook) {
        window.showStatus(sharePath + kStamp + latin(kWatchChanging) + latin(kWatchNotSent));
        return PassEnd::Incomplete;
    }

    QString notArrived;
    for (const Pull &pull : dataFiles) {
        const QString &name = pull.name;
        const bool essential = name != latin(kSettingsFile);
        if (!pull.source) {
            // Without its page settings the sender takes those the sign folder holds.
            window.showStatus(sharePath + name + latin(kWatchFileMissing));
            if (essential && notArrived.isEmpty())
                notArrived = sharePath + name + latin(kWatchFileMissing);
            continue;
        }
        const files::CopyOutcome copy
            = pullFromShare(*pull.source, files::resolve(signFolder, name), pull.look);
        if (!copy.ok()) {
            const QString text = pullFailureText(copy, sharePath, name);
            window.showStatus(text);
            if (notArrived.isEmpty())
                notArrived = text;
        }
    }
    if (!notArrived.isEmpty()) {
        // The request stays unhandled: the next pass looks for the files again, and the
        // pictures wait in the share for it.
        window.showStatus(notArrived + latin(kWatchNotSent));
        return PassEnd::Incomplete;
    }

    // A picture leaves the share only once its copy is whole in the sign folder.
    for (const Pull &picture : pictures) {
        const files::CopyOutcome copy = pullFromShare(
            *picture.source, *files::plainNamePath(signFolder, picture.name), picture.look);
        if (!copy.ok()) {
            window.showStatus(
                pullFailureText(copy, sharePath, picture.name) + latin(kWatchNotSent));
            return PassEnd::PictureFailed;
        }
        QFile::remove(*picture.source);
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
