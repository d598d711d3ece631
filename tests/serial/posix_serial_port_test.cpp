/*
 * Runs PosixSerialPort against real kernel devices: a pseudo-terminal whose other end is held by
 * the controller simulator, and a few files that are no serial device at all. A port number is
 * first resolved by devicePath to a COM entry in a folder or to a system port, then opened with
 * the settings made before. The PtyPort tests share a temporary folder in which the simulator
 * places its link, so the simulator has to be started before a port is opened. What the port does
 * is checked from the other end, through the bytes, line rate and input clears the simulator sees.
 */
#include "core/serial/posix_serial_port.h"

#include "tests/sim/controller_simulator.h"
#include "tests/support/print_qstring.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

serial::PortSettings settingsOf(const char *text)
{
    // The result is dereferenced unchecked, so the text has to be one that parse accepts.
    return *serial::PortSettings::parse(QString::fromLatin1(text));
}

} // namespace

namespace
{

using serial::PosixSerialPort;

// The pty hands bytes on through a kernel worker, so they show a moment after the write.
bool waitForInput(PosixSerialPort &port, int count)
{
    // Polls for at most five seconds, so bytes that never come end in a failed assertion and not
    // in an endless loop.
    const QDeadlineTimer deadline(5000);
    while (port.inBufferCount() < count) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(DevicePath, ComEntryOfTheProgramFolderInAnyCaseElseTheSystemPort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Names are appended to the folder by plain concatenation, so it has to end in a slash.
    const QString folder = dir.path() + "/";
    for (const char *name : { "COM1", "com3", "Com2", "COM2" })
        ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(folder + name).constData()), 0);
    // A link to nothing is still the port's device: its open fails, no other device is tried.
    ASSERT_EQ(::symlink("/nonexistent/ttyX", QFile::encodeName(folder + "COM6").constData()), 0);

    EXPECT_EQ(serial::devicePath(1, folder), QDir(folder).filePath("COM1"));
    EXPECT_EQ(serial::devicePath(3, folder), QDir(folder).filePath("com3"));
    // Both Com2 and COM2 exist here; the name in capitals wins over the other spelling.
    EXPECT_EQ(serial::devicePath(2, folder), QDir(folder).filePath("COM2"));
    EXPECT_EQ(serial::devicePath(6, folder), QDir(folder).filePath("COM6"));
    // The folder has no entry for 4, so the system's port is used. Those count from 0, which makes
    // port 4 ttyS3 and port 15 ttyS14.
    EXPECT_EQ(serial::devicePath(4, folder), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(serial::devicePath(15, folder), QStringLiteral("/dev/ttyS14"));
    EXPECT_EQ(serial::devicePath(0, folder), std::nullopt);
    EXPECT_EQ(serial::devicePath(-1, folder), std::nullopt);
}

// A sign folder whose COM1 is the simulator's pty.
class PtyPort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
        controller = std::make_unique<sim::ControllerSimulator>(folder);
        if (!controller->start())
            GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
    }

    // Members are destroyed in reverse order: the simulator goes first and can still remove its
    // link before the folder is deleted.
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<sim::ControllerSimulator> controller;
};

TEST_F(PtyPort, OpensTheLinkedDeviceAndWritesRawBytes)
{
    PosixSerialPort port;
    // Settings made on a closed port are kept and applied by open, as the line rate read from the
    // other end shows.
    ASSERT_TRUE(port.setSettings(settingsOf("28800,N,8,1")).ok());
    const serial::Status opened = port.open(1, folder);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.isPseudoTerminal());
    EXPECT_EQ(controller->lineBaud(), 28800);

    // Bytes a cooked tty would change: CR, LF, ^C, ^S, ^Q, 0xFF, 0x00.
    const QByteArray raw = QByteArray::fromHex("0d0a031311ff00550a0d");
    ASSERT_TRUE(port.write(raw).ok());
    ASSERT_TRUE(controller->waitForBytes(raw.size(), 5000));
    EXPECT_EQ(controller->received(), raw);
}

TEST_F(PtyPort, SettingsChangeOnTheOpenPort)
{
    PosixSerialPort port;
    ASSERT_TRUE(port.setSettings(settingsOf("9600,M,8,1")).ok());
    ASSERT_TRUE(port.open(1, folder).ok());
    EXPECT_EQ(controller->lineBaud(), 9600);
    ASSERT_TRUE(port.setSettings(settingsOf("19200,S,8,1")).ok());
    // Read through the simulator's end of the terminal, so it proves that the change reached the
    // device and not just the port object.
    EXPECT_EQ(controller->lineBaud(), 19200);
    EXPECT_EQ(port.settings().toString(), QStringLiteral("19200,S,8,1"));

    // Settings that cannot be applied are refused and the settings in force stay.
    EXPECT_FALSE(port.setSettings({ 19200, serial::Parity::Space, 7, 1 }).ok());
    EXPECT_EQ(port.settings().toString(), QStringLiteral("19200,S,8,1"));
    EXPECT_EQ(controller->lineBaud(), 19200);
}

TEST_F(PtyPort, ReceivedBytesCountClearAndReadAll)
{
    PosixSerialPort port;
    ASSERT_TRUE(port.open(1, folder).ok());
    EXPECT_EQ(port.inBufferCount(), 0);
    controller->send(QByteArray::fromHex("55aa0d0a"));
    // The count may only be checked after this wait, because send returns before the bytes are
    // visible on the port's side.
    ASSERT_TRUE(waitForInput(port, 4));
    EXPECT_EQ(port.inBufferCount(), 4);
    port.clearInput();
    EXPECT_EQ(port.inBufferCount(), 0);
    // The simulator counts the clear on its own thread, so the test has to wait for it.
    EXPECT_TRUE(controller->waitForInputClears(1, 5000));

    controller->send(QByteArray::fromHex("55aa07"));
    ASSERT_TRUE(waitForInput(port, 3));
    EXPECT_EQ(port.readAll(), QByteArray::fromHex("55aa07"));
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(port.readAll(), QByteArray());
}

TEST_F(PtyPort, ASecondOpenOfTheDeviceFailsEvenForRoot)
{
    PosixSerialPort first;
    ASSERT_TRUE(first.open(1, folder).ok());
    PosixSerialPort second;
    // The kernel's exclusive flag does not stop a privileged process, so this refusal has to hold
    // without relying on that flag alone.
    const serial::Status s = second.open(1, folder);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(second.isOpen());
    EXPECT_FALSE(first.open(1, folder).ok()); // already open

    first.close();
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.open(1, folder).ok());
}

TEST_F(PtyPort, ExclusiveWhileOpenOnly)
{
    // The simulator holds the pty open, so the tty outlives the port; its exclusive flag must
    // go with the port's close, or the next non-root open would fail.
    const int probe = ::open(
        QFile::encodeName(controller->devicePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The probe is opened before the port, since a non-root open would be refused once the
    // exclusive flag is set. It can still query the flag afterwards.
    ASSERT_GE(probe, 0);
    int exclusive = -1;
    {
        // The inner scope ends the port without a call to close, so it is the destructor that has
        // to take the flag back.
        PosixSerialPort port;
        ASSERT_TRUE(port.open(1, folder).ok());
        ASSERT_EQ(::ioctl(probe, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1);
    }
    ASSERT_EQ(::ioctl(probe, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(probe);
}

TEST_F(PtyPort, WritingToAClosedPortFails)
{
    PosixSerialPort port;
    EXPECT_FALSE(port.write("x").ok());
    ASSERT_TRUE(port.open(1, folder).ok());
    port.close();
    EXPECT_FALSE(port.write("x").ok());
    // A closed port reports an empty input and not an error, so a polling loop needs no special
    // case for it.
    EXPECT_EQ(port.inBufferCount(), 0);
}

TEST(PosixSerialPortOpen, WhatIsNoSerialDeviceIsAnErrorNotAHang)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    ASSERT_EQ(::symlink("/nonexistent/ttyX", QFile::encodeName(folder + "COM2").constData()), 0);
    QFile file(folder + "COM3");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Opening a FIFO for one direction waits for a partner unless the open is non-blocking, which
    // is how a hang could arise here. The lower-case name also goes through the lookup that
    // ignores case.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "com4").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(folder + "COM5").constData()), 0);

    for (int n : { 2, 3, 4, 5 }) {
        SCOPED_TRACE(n);
        PosixSerialPort port;
        const serial::Status s = port.open(n, folder);
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_FALSE(port.isOpen());
    }
    PosixSerialPort port;
    EXPECT_FALSE(port.open(0, folder).ok());
}

TEST(PosixSerialPortSettings, RefusedOnAClosedPortToo)
{
    PosixSerialPort port;
    EXPECT_FALSE(port.setSettings({ 9600, serial::Parity::Mark, 8, 2 }).ok());
    // The refused two stop bits leave the port's initial settings in force, which are 9600,N,8,1.
    EXPECT_EQ(port.settings().toString(), QStringLiteral("9600,N,8,1"));
    EXPECT_TRUE(port.setSettings(settingsOf("9600,M,8,1 ")).ok());
    EXPECT_EQ(port.settings().toString(), QStringLiteral("9600,M,8,1"));
}

} // namespace
