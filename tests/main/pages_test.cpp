/*
 * Edits pages through the controls of the main window and compares the bytes that reach SEND.SET,
 * which holds one 30-byte record per page. Input goes in as key presses or list choices, the
 * window's handlers write the current record, and the tests read the file back. Other tests go the
 * opposite way: they change the page and check what the controls show. The remaining ones cover a
 * closed or unopenable settings file and a change of board type, where the mode list is refilled
 * but the stored mode must stay.
 */
#include "tests/main/window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace
{

// The demo file holds two records, 60 bytes, so page 3 and above have nothing stored at the start.
const QString kSet = QStringLiteral("SEND.SET");

class PageRecords : public WindowTest
{
protected:
    Form1Probe &startWithDemo()
    {
        copyData();
        return start();
    }
    // The user picks an entry with the mouse.
    static void choose(forms::ComboBox &list, int index)
    {
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by
        // hand. The index is set first so that a handler reading the list sees the new entry.
        list.comboBox()->setCurrentIndex(index);
        emit list.comboBox()->activated(index);
    }
    static void type(forms::TextBox &box, const QString &text)
    {
        // Selecting everything makes the first key replace the old text. An empty string would
        // send no keys at all, hence the Delete key for that case.
        box.lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box.lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(box.lineEdit(), text);
    }
};

struct BoxCase {
    const char *name;
    // A pointer to member lets one test body reach a different box of the window in each case.
    forms::TextBox Form1Probe::*box;
    // Byte position inside the 30-byte record; the fields tested here are two bytes wide.
    int offset;
    const char *typed;
    QByteArray stored;
};

class TypingIntoPageBoxes : public PageRecords, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(TypingIntoPageBoxes, WritesTheFieldOfTheCurrentRecord)
{
    const BoxCase &c = GetParam();
    Form1Probe &w = startWithDemo();
    const QByteArray before = record(kSet, 1);
    type(w.*(c.box), QString::fromUtf8(c.typed));
    QByteArray expected = before;
    // The whole record is compared, so a write that spills into a neighbouring field fails too.
    // Typing "5" at offset 10 must change bytes 10 and 11 to "5 " and nothing else.
    expected.replace(c.offset, 2, c.stored);
    EXPECT_EQ(record(kSet, 1), expected);
    EXPECT_EQ(contents(kSet).size(), 60);
}

INSTANTIATE_TEST_SUITE_P(, TypingIntoPageBoxes,
    ::testing::Values(BoxCase { "OneCharacterIsPadded", &Form1Probe::xqd, 10, "5", "5 " },
        BoxCase { "Negative", &Form1Probe::yqd, 12, "-5", "-5" },
        BoxCase { "ColumnGap", &Form1Probe::xxx, 14, "12", "12" },
        BoxCase { "LineGap", &Form1Probe::yyy, 16, "-1", "-1" },
        BoxCase { "Bands", &Form1Probe::COLOR3, 18, "3", "3 " },
        // An emptied box writes nothing: the stored value stays.
        BoxCase { "EmptiedNumberBox", &Form1Probe::xqd, 10, "", "0 " },
        BoxCase { "EmptiedBandsBecome00", &Form1Probe::COLOR3, 18, "", "00" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageRecords, ChoosingModeAndSpeedWritesTheirBytes)
{
    Form1Probe &w = startWithDemo();
    choose(w.Combo1, 12);
    choose(w.Combo2, 14);
    // Each byte is the character '0' (0x30) plus the list index: 12 gives 0x3C and 14 gives 0x3E.
    // Indexes above 9 therefore run on past the digits.
    EXPECT_EQ(record(kSet, 1).left(2), QByteArray("\x3C\x3E"));
}

TEST_F(PageRecords, ABoxTypedOnAnotherPageGoesToThatPage)
{
    Form1Probe &w = startWithDemo();
    type(w.cy, QStringLiteral("2"));
    EXPECT_EQ(w.pageState.curpage, 2);
    EXPECT_EQ(w.Combo1.listIndex(), 5);
    type(w.xqd, QStringLiteral("7"));
    // Bytes 10 and 11 of record 2 are bytes 40 and 41 of the file. Record 1 is compared below to
    // show that the edit did not land there.
    EXPECT_EQ(record(kSet, 2).mid(10, 2), QByteArray("7 "));
    EXPECT_EQ(record(kSet, 1), dataFile(kSet).left(30));
}

// A record never written shows index 1, what its page header sends, and not the previous
// page's mode, so leaving the list cannot write another page's mode into it.
TEST_F(PageRecords, ARecordNeverWrittenShowsIndexOneAndExtendsTheFileWithBands00)
{
    Form1Probe &w = startWithDemo();
    // Page 2 is visited first so that the list holds 5; without it, a leftover value could not be
    // told from the expected 1.
    type(w.cy, QStringLiteral("2"));
    ASSERT_EQ(w.Combo1.listIndex(), 5);
    w.VScroll2.setValue(40);
    EXPECT_EQ(w.Combo1.listIndex(), 1);
    EXPECT_EQ(w.Combo2.listIndex(), 1);
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral(".bmp"));
    EXPECT_FALSE(w.Picture1.canvas().hasPicture());
    EXPECT_EQ(w.xqd.text(), QString());
    EXPECT_EQ(w.COLOR3.text(), QStringLiteral("00"));
    // Showing page 40 already writes its record, so the file grows to 1200 bytes and the skipped
    // records, such as 39, are filled with zero bytes.
    EXPECT_EQ(contents(kSet).size(), 40 * 30);
    QByteArray expected(30, '\0');
    expected[0] = '1';
    expected[1] = '1';
    expected[18] = '0';
    expected[19] = '0';
    EXPECT_EQ(record(kSet, 40), expected);
    // Called directly to stand for leaving the list, which stores the shown index; the byte must
    // still be '1'.
    w.Combo1_LostFocus();
    EXPECT_EQ(record(kSet, 40).at(0), '1');
    EXPECT_EQ(record(kSet, 39), QByteArray(30, '\0'));
}

struct PageBoxCase {
    const char *name;
    const char *typed;
    int page;
    const char *shown;
    bool pasted = false; // one edit, not one keystroke a character
};

class PageBox : public PageRecords, public ::testing::WithParamInterface<PageBoxCase>
{
};

TEST_P(PageBox, TypingMovesToThePageOrToPageOne)
{
    const PageBoxCase &c = GetParam();
    Form1Probe &w = startWithDemo();
    // Starting on page 5 makes a fall back to page 1 a visible move.
    w.VScroll2.setValue(5);
    // Inserted as one edit, "-3" reaches the handler whole. Typed key by key, "-" would be judged
    // by itself first.
    if (c.pasted) {
        w.cy.lineEdit()->selectAll();
        w.cy.lineEdit()->insert(QString::fromUtf8(c.typed));
    } else {
        type(w.cy, QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(w.VScroll2.value(), c.page);
    EXPECT_EQ(w.pageState.curpage, c.page);
    EXPECT_EQ(w.cy.text(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(, PageBox,
    ::testing::Values(PageBoxCase { "Zero", "0", 1, "1" }, PageBoxCase { "Letters", "ab", 1, "1" },
        PageBoxCase { "Negative", "-3", 1, "1", true },
        PageBoxCase { "LastPage", "9999", 9999, "9999" },
        PageBoxCase { "Fraction", "2.5", 1, "1", true }, PageBoxCase { "Emptied", "", 1, "1" },
        PageBoxCase { "Twelve", "12", 12, "12" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageRecords, ThePageLoaderShowsTheRecordAndItsPicture)
{
    Form1Probe &w = startWithDemo();
    w.VScroll2.setValue(2);
    EXPECT_EQ(w.pageState.prevpage, 1);
    EXPECT_EQ(w.pageState.curpage, 2);
    EXPECT_EQ(w.cy.text(), QStringLiteral("2"));
    EXPECT_EQ(w.Combo1.listIndex(), 5);
    EXPECT_EQ(w.xqd.text(), QStringLiteral("0 "));
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral("CLR.bmp"));
    EXPECT_TRUE(w.Picture1.canvas().hasPicture());
    EXPECT_EQ(w.pageState.look_flag, 255);
    // Moving to a page that already has a record leaves the file byte for byte as it was.
    EXPECT_EQ(contents(kSet), dataFile(kSet));
}

// Picture names from the page-settings file name files of the program folder only.
TEST_F(PageRecords, APictureNameWithAFolderIsNotLoaded)
{
    copyData();
    QByteArray set = dataFile(kSet);
    // The name field is 8 bytes from offset 2. The two trailing blanks keep the length, so the
    // fields after it do not shift.
    set.replace(2, 8, "..\\CLR  ");
    put(kSet, set);
    Form1Probe &w = start();
    EXPECT_FALSE(w.Picture1.canvas().hasPicture());
}

TEST_F(PageRecords, TheHandlersDoNothingWithNoPageSettingsFileOpen)
{
    Form1Probe &w = startWithDemo();
    w.desk.setFile.close();
    const QByteArray before = contents(kSet);
    type(w.xqd, QStringLiteral("9"));
    choose(w.Combo1, 3);
    type(w.COLOR3, QString());
    w.VScroll2.setValue(3);
    EXPECT_EQ(w.pageState.curpage, 3);
    EXPECT_EQ(contents(kSet), before);
}

// A text whose page-settings file cannot be opened is loaded all the same, so a later save
// writes it back rather than another text over it.
TEST_F(PageRecords, TheTextIsLoadedWhenItsPageSettingsCannotBeOpened)
{
    copyData();
    // The file has to go first, since a folder cannot be made under a name in use. The folder then
    // makes opening SEND.SET as a file fail.
    QFile::remove(path(kSet));
    ASSERT_TRUE(QDir(folder()).mkdir(kSet));
    Form1Probe &w = start();
    EXPECT_FALSE(w.desk.setFile.isOpen());
    EXPECT_TRUE(w.Rich1.text().startsWith(QStringLiteral("歡迎光臨")));
    EXPECT_TRUE(w.BCWB_Click());
    EXPECT_EQ(contents(QStringLiteral("SEND.RTF")), dataFile(QStringLiteral("SEND.RTF")));
}

TEST_F(PageRecords, ABoardTypeChangeKeepsTheModeIndex)
{
    Form1Probe &w = startWithDemo();
    choose(w.Combo1, 3);
    w.Combo3.setListIndex(2);
    w.Combo3_Change();
    EXPECT_EQ(w.Combo1.list(3), QStringLiteral("3色閃動/左移"));
    // The refilled list has new wording at entry 3, but the selection and the stored '3' carry
    // over.
    EXPECT_EQ(w.Combo1.listIndex(), 3);
    EXPECT_EQ(record(kSet, 1).at(0), '3');
}

TEST_F(PageRecords, TypingABoardTypeThatIsNoEntrySelectsTypeOne)
{
    Form1Probe &w = startWithDemo();
    w.Combo3.comboBox()->lineEdit()->selectAll();
    QTest::keyClicks(w.Combo3.comboBox()->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(w.Combo3.listIndex(), 1);
    EXPECT_EQ(w.Combo1.listCount(), 16);
}

TEST_F(PageRecords, ABoardTypeChangeWithoutModeSelectionWritesNothing)
{
    Form1Probe &w = startWithDemo();
    // Refilling the modes directly leaves no selection, index -1, which has no mode byte to store.
    w.MULTIMODES();
    ASSERT_EQ(w.Combo1.listIndex(), -1);
    const QByteArray before = contents(kSet);
    w.Combo3.setListIndex(9);
    w.Combo3_LostFocus();
    EXPECT_EQ(w.Combo1.listCount(), 16);
    EXPECT_EQ(w.Combo1.listIndex(), -1);
    EXPECT_EQ(w.Combo1.list(0), QStringLiteral("左移顯示"));
    EXPECT_EQ(contents(kSet), before);
}

} // namespace
