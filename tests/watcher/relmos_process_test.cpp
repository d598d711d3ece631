/*
 * Starts small shell scripts as detached senders and polls running() until their end is seen, once
 * by themselves and once after a kill.
 */
#include "watcher/relmos_process.h"

#include "tests/support/print_qstring.h"
#include "tests/watcher/watcher_folders.h"

#include <QDir>
#include <signal.h>

namespace
{

using namespace watcher_test;

TEST(RelmosProcess, RunsInTheSignFolderAndIsSeenToEnd)
{
    Folders f;
    installRelmos(
        f.sign, "#!/bin/sh\npwd -P > WHERE.TXT\nprintf 'SEND LED OK...\\r\\n' > RET.TXT\n");
    dornax::RelmosProcess relmos;
    ASSERT_TRUE(relmos.start(f.sign)) << relmos.reason().toStdString();
    EXPECT_EQ(relmos.program(), f.sign + "relmos");
    EXPECT_TRUE(eventually([&] { return !relmos.running(); }));
    // pwd prints no trailing slash, so the folder's own is cut off; -P matches its canonical path.
    EXPECT_EQ(contents(f.sign + "WHERE.TXT"), f.sign.chopped(1).toLocal8Bit() + "\n");
    EXPECT_EQ(contents(f.sign + "RET.TXT"), QByteArray("SEND LED OK...\r\n"));
}

TEST(RelmosProcess, AHangingSenderRunsUntilItIsEnded)
{
    Folders f;
    installRelmos(f.sign, kHangs);
    dornax::RelmosProcess relmos;
    ASSERT_TRUE(relmos.start(f.sign));
    EXPECT_TRUE(relmos.running());
    // kill() with 0 would signal the test's own process group. The script uses exec, so this pid
    // is the sleeping process itself.
    ASSERT_GT(relmos.pid(), 0);
    ::kill(static_cast<pid_t>(relmos.pid()), SIGKILL);
    EXPECT_TRUE(eventually([&] { return !relmos.running(); }));
}

} // namespace
