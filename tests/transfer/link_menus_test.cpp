#include "core/transfer/link_menus.h"

#include "tests/support/print_qstring.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{

using linkmenu::Answer;
using linkmenu::PortAnswer;

TEST(PortMenus, ComOneToFive)
{
    EXPECT_EQ(linkmenu::comPort(3), (linkmenu::PortChoice { 3, QStringLiteral("COM3") }));
    EXPECT_EQ(linkmenu::checkedComItem(3), 3);
    // The menu has items for COM1 to COM5; for a higher port the answer 0 means that none of them
    // is checked.
    EXPECT_EQ(linkmenu::checkedComItem(12), 0);
    EXPECT_EQ(linkmenu::otherPortCaption(QStringLiteral("6~15"), 3), QStringLiteral("6~15_3"));
    // The caption already carries a port from the last choice, so the part from the underscore on
    // is replaced, not added to: "6~15_3" becomes "6~15_12" and not "6~15_3_12".
    EXPECT_EQ(linkmenu::otherPortCaption(QStringLiteral("6~15_3"), 12), QStringLiteral("6~15_12"));
}

TEST(PortMenus, TypedPortNumber)
{
    // The number and the COM text part ways on purpose: "07" opens port 7 but is kept as "COM07",
    // and "3.5" rounds to port 4 but stays "COM3.5". Ports 1 to 16 are accepted; 0, negatives, 17
    // and words are refused, and blanks alone count as empty.
    const struct {
        const char *entry;
        PortAnswer::Kind kind;
        int port;
        const char *comk;
    } cases[] = {
        { "12", PortAnswer::Kind::Port, 12, "COM12" },
        { "2", PortAnswer::Kind::Port, 2, "COM2" },
        { "1", PortAnswer::Kind::Port, 1, "COM1" }, // the default accepted
        { " 07 ", PortAnswer::Kind::Port, 7, "COM07" }, // COMK as typed, blanks trimmed
        { "2.5", PortAnswer::Kind::Port, 2, "COM2.5" }, // rounded half to even
        { "3.5", PortAnswer::Kind::Port, 4, "COM3.5" },
        { "16", PortAnswer::Kind::Port, 16, "COM16" }, // the last port the play file reads back
        { "", PortAnswer::Kind::Empty, 0, "" }, // Cancel
        { "   ", PortAnswer::Kind::Empty, 0, "" },
        { "0", PortAnswer::Kind::Refused, 0, "" },
        { "-3", PortAnswer::Kind::Refused, 0, "" },
        { "abc", PortAnswer::Kind::Refused, 0, "" },
        { "17", PortAnswer::Kind::Refused, 0, "" },
    };
    for (const auto &c : cases) {
        const PortAnswer a = linkmenu::portAnswer(QString::fromUtf8(c.entry));
        EXPECT_EQ(a.kind, c.kind) << c.entry;
        // The choice is compared for accepted entries only, so the port 0 and empty text in the
        // other rows are fillers.
        if (c.kind == PortAnswer::Kind::Port) {
            EXPECT_EQ(a.choice.port, c.port) << c.entry;
            EXPECT_EQ(a.choice.comk, QString::fromUtf8(c.comk)) << c.entry;
        }
    }
}

// Ports of which only some exist or are free; records what the search does to each.
class SomePorts final : public serial::SerialPort
{
public:
    // The log belongs to the test and is only pointed to, so it survives however many port objects
    // the search asks for and has to outlive them.
    SomePorts(QSet<int> free, QStringList *log)
        : m_free(std::move(free))
        , m_log(log)
    {
    }
    serial::Status open(int n, const QString &) override
    {
        *m_log << QStringLiteral("open %1 @%2").arg(n).arg(m_settings);
        // The attempt is logged before this check, so busy ports show up in the log as well.
        if (!m_free.contains(n))
            return serial::Status::failure(QStringLiteral("busy"));
        m_open = true;
        return serial::Status::success();
    }
    void close() override
    {
        // Silent on a port that never opened, so the expected log has a close only after a
        // successful open.
        if (m_open)
            *m_log << QStringLiteral("close");
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    serial::Status setSettings(const serial::PortSettings &s) override
    {
        // Kept as text so that open() can log the settings in force at that moment; settings()
        // does not give them back.
        m_settings = s.toString();
        return serial::Status::success();
    }
    serial::PortSettings settings() const override { return {}; }
    serial::Status write(const QByteArray &) override { return serial::Status::failure("no"); }
    serial::Status drain() override { return serial::Status::success(); }
    int inBufferCount() override { return 0; }
    void clearInput() override { }
    QByteArray readAll() override { return {}; }

private:
    QSet<int> m_free;
    QStringList *m_log;
    QString m_settings;
    bool m_open = false;
};

TEST(PortMenus, PortSearchTriesOneToSixteen)
{
    QStringList log;
    const linkmenu::PortSearch found = linkmenu::findPorts(
        [&log] {
            // Port 17 is free too but must not be found, which shows that the search stops at 16.
            return std::make_unique<SomePorts>(QSet<int> { 1, 3, 16, 17 }, &log);
        },
        QStringLiteral("/sign/"));
    // Each port found adds a blank, its number and a comma, so the text ends in a comma; with none
    // found it is just "COM:".
    EXPECT_EQ(found.text, QStringLiteral("COM: 1, 3, 16,"));
    EXPECT_EQ(found.free, QList<int>({ 1, 3, 16 }));
    QStringList expected;
    // All sixteen are tried at 19200,M,8,1 even after a free one is found. Each free port is
    // closed again before the next is tried, so the search keeps none of them open.
    for (int n = 1; n <= 16; ++n) {
        expected << QStringLiteral("open %1 @19200,M,8,1").arg(n);
        if (n == 1 || n == 3 || n == 16)
            expected << QStringLiteral("close");
    }
    EXPECT_EQ(log, expected);

    log.clear();
    EXPECT_EQ(linkmenu::findPorts(
                  [&log] { return std::make_unique<SomePorts>(QSet<int>(), &log); }, QString())
                  .text,
        QStringLiteral("COM:"));
}

TEST(BaudMenu, Answers)
{
    // Accepted is a whole number above zero with blanks around it trimmed. A blank inside, as in
    // "96 00", or a fraction is refused rather than cut down to its leading digits.
    const struct {
        const char *entry;
        Answer::Kind kind;
        const char *value;
    } baud[] = {
        { "19200", Answer::Kind::Value, "19200" },
        { " 9600 ", Answer::Kind::Value, "9600" },
        { "115200", Answer::Kind::Value, "115200" },
        { "", Answer::Kind::Empty, "" },
        { "  ", Answer::Kind::Empty, "" },
        { "abc", Answer::Kind::Refused, "" },
        { "0", Answer::Kind::Refused, "" },
        { "-9600", Answer::Kind::Refused, "" },
        { "9600.5", Answer::Kind::Refused, "" },
        { "96 00", Answer::Kind::Refused, "" },
    };
    for (const auto &c : baud) {
        const Answer a = linkmenu::baudAnswer(QString::fromUtf8(c.entry));
        EXPECT_EQ(a.kind, c.kind) << c.entry;
        EXPECT_EQ(a.value, QString::fromUtf8(c.value)) << c.entry;
    }
    // The first letter decides, in either case, and is all that is kept: "Mark" gives "M", while
    // "n" stays "n". "X" and "1" name no parity and are refused.
    const struct {
        const char *entry;
        Answer::Kind kind;
        const char *value;
    } parity[] = {
        { "M", Answer::Kind::Value, "M" },
        { "n", Answer::Kind::Value, "n" }, // kept as typed; the frame reads "m" as "M" too
        { " E ", Answer::Kind::Value, "E" },
        { "Mark", Answer::Kind::Value, "M" },
        { "S", Answer::Kind::Value, "S" },
        { "o", Answer::Kind::Value, "o" },
        { "", Answer::Kind::Empty, "" },
        { "X", Answer::Kind::Refused, "" },
        { "1", Answer::Kind::Refused, "" },
    };
    for (const auto &c : parity) {
        const Answer a = linkmenu::parityAnswer(QString::fromUtf8(c.entry));
        EXPECT_EQ(a.kind, c.kind) << c.entry;
        EXPECT_EQ(a.value, QString::fromUtf8(c.value)) << c.entry;
    }
}

TEST(BaudMenu, Texts)
{
    // The pair is joined as it stands, so a parity typed in lower case stays lower case in the
    // settings text.
    EXPECT_EQ(
        linkmenu::comset(QStringLiteral("19200"), QStringLiteral("n")), QStringLiteral("19200,n"));
    EXPECT_EQ(linkmenu::baudStatus(QStringLiteral("9600")), QStringLiteral("9600BPS(位/秒)"));
    EXPECT_EQ(linkmenu::baudCaption(QStringLiteral("/sign/"), QStringLiteral("CONFIG.RGY"),
                  QStringLiteral("COM3"), QStringLiteral("9600")),
        QStringLiteral("LUMTARA  PLAY FILE:/sign/CONFIG.RGY  COM3: 9600"));
}

TEST(AddressBox, LabelsAndBox)
{
    // Reads the leading digits and ignores the rest; text without any counts as 0.
    EXPECT_EQ(linkmenu::addressOf(QStringLiteral("12abc")), 12);
    EXPECT_EQ(linkmenu::addressOf(QString()), 0);
    // The result is a plain number, so the leading zeros of "003" are lost and it becomes "4"; a
    // fraction is kept, 2.5 to 3.5.
    EXPECT_EQ(linkmenu::addressUp(QStringLiteral("000")), QStringLiteral("1"));
    EXPECT_EQ(linkmenu::addressUp(QStringLiteral("003")), QStringLiteral("4"));
    // Stepping up has no upper stop at 255. The senders turn 256 down before they open the port.
    EXPECT_EQ(linkmenu::addressUp(QStringLiteral("255")), QStringLiteral("256"));
    EXPECT_EQ(linkmenu::addressUp(QStringLiteral("2.5")), QStringLiteral("3.5"));
    // Stepping down stops at 0 by giving no value, so the label can stay as it is. "abc" reads as
    // 0 and ends the same way.
    EXPECT_EQ(linkmenu::addressDown(QStringLiteral("000")), std::nullopt);
    EXPECT_EQ(linkmenu::addressDown(QStringLiteral("004")), QStringLiteral("3"));
    EXPECT_EQ(linkmenu::addressDown(QStringLiteral("abc")), std::nullopt);
}

} // namespace
