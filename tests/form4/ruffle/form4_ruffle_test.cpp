// The Flash window on the real movie control, loaded from its library as the main program loads
// it, with a movie the test writes: the copy into the preview takes the frame the player shows.
// Like the program, this test links nothing of the browser.
#include "forms/events.h"
#include "forms/ruffle/movieplayerentry.h"
#include "forms/ruffle/playerlibrary.h"
#include "forms/scripteddialogs.h"
#include "main/flash/form4.h"
#include "main/texts.h"
#include "tests/movie/testswf.h"
#include "tests/support/form1_probe.h"
#include "tests/support/print_qstring.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

bool browserMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// A sign folder made from data/ with the moving box as its love.swf, the working folder while
// the test runs.
class SignFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        const QDir data(QStringLiteral(KX_DATA_DIR));
        for (const QString &name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), m_dir.filePath(name));
        QFile f(m_dir.filePath(QStringLiteral("love.swf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kxtest::writeSwf(m_movie));
    }
    void TearDown() override { QDir::setCurrent(m_saved); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_saved;
    kxtest::TestMovie m_movie = kxtest::movingBox();
    forms::ScriptedDialogs m_dialogs;
    forms::ScopedDialogs m_scoped { m_dialogs };
};

using Form4Ruffle = SignFolder;

TEST_F(Form4Ruffle, CopiesTheShownFrameIntoThePreview)
{
#ifndef KX_HAVE_RUFFLE
    GTEST_SKIP() << "built without the browser view";
#else
    // Checked before the browser starts, which would be left running for the rest.
    if (!QFile::exists(forms::ruffleFolder() + QStringLiteral("/ruffle.js")))
        GTEST_SKIP() << "Ruffle's files are not installed in "
                     << forms::ruffleFolder().toStdString() << " (tools/ruffle.sh installs them)";
    Form1Probe w;
    w.Form_Load();
    // The browser comes with the Flash window, not with the program.
    EXPECT_FALSE(browserMapped());
    w.TextLEN.setText(QStringLiteral("160"));
    w.TextWID.setText(QStringLiteral("80"));
    w.FLASHPLAY.click();
    Form4Probe &f = *w.loadedForm4();
    ASSERT_TRUE(f.movieError().isEmpty()) << f.movieError().toStdString();
    EXPECT_TRUE(browserMapped());
    EXPECT_EQ(f.ZMS.text(), QStringLiteral("10"));
    // The movie plays once loaded: stopped and stepped back to its first frame, then on.
    f.Command2_Click();
    for (int i = 0; i < 10; ++i)
        f.Command5_Click();
    EXPECT_EQ(f.DQM.text(), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        f.Command6_Click();
    EXPECT_EQ(f.DQM.text(), QStringLiteral("4"));
    f.XSXXX.setText(QStringLiteral("16"));
    f.Command4_Click();
    // The red box of frame 4 at its place, 16 dots further right.
    const QRect box(m_movie.places.at(3) + QPoint(16, 0), m_movie.box);
    const Canvas &c = w.Picture1.canvas();
    int red = 0;
    int outside = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const int v = c.point(x, y);
            const bool isRed = (v & 0xff) > 200 && ((v >> 8) & 0xff) < 60;
            if (isRed)
                (box.contains(x, y) ? red : outside)++;
        }
    EXPECT_EQ(red, box.width() * box.height());
    EXPECT_EQ(outside, 0);
#endif
}

struct UnloadableCase {
    const char *name;
    // The library's path; empty for one the test writes itself.
    QString library;
    QByteArray written;
};

void PrintTo(const UnloadableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnloadablePlayer : public SignFolder, public ::testing::WithParamInterface<UnloadableCase>
{
};

// Whatever keeps the library from loading, the window names it and goes on without a movie.
TEST_P(UnloadablePlayer, IsNamedInTheWindowAndTheRestWorks)
{
    const UnloadableCase &c = GetParam();
    QString library = c.library;
    if (library.isEmpty()) {
        library = path(QStringLiteral("libkx_movieplayer.so"));
        if (!c.written.isNull()) {
            QFile f(library);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.written);
        }
    }
    const QString why = forms::movieErrorText(forms::MovieError::PlayerNotLoaded, library);
    EXPECT_EQ(why, QStringLiteral("無法載入FLASH播放器: ") + library);

    Form1Probe w;
    w.setMoviePlayerFactory(
        [&library](QWidget *parent) { return forms::makeMoviePlayer(parent, library); });
    w.Form_Load();
    w.FLASHPLAY.click();
    Form4Probe &f = *w.loadedForm4();
    EXPECT_EQ(f.movieError(), why);
    EXPECT_EQ(f.windowTitle(), texts::flashCaption + QStringLiteral(": ") + why);
    EXPECT_EQ(f.ZMS.text(), QStringLiteral("0"));
    EXPECT_EQ(f.framesToSend(), 0);
    EXPECT_TRUE(f.isVisible());

    // Loading another movie says it again.
    m_dialogs.answerOpenFile(path(QStringLiteral("love.swf")));
    f.Command1_Click();
    ASSERT_FALSE(m_dialogs.asked().isEmpty());
    EXPECT_EQ(m_dialogs.asked().back().prompt, why);
    // The window's other commands still work: the settings are saved.
    f.Command6_Click();
    f.Command4_Click();
    f.Command9_Click();
    EXPECT_EQ(m_dialogs.asked().back().prompt, texts::flashSaved);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("flash1.fla"))));
    // Switched off and on again, the window stays as it was.
    w.FLASHPLAY.click();
    EXPECT_FALSE(w.flashMode());
    w.FLASHPLAY.click();
    EXPECT_TRUE(w.flashMode());
    EXPECT_EQ(w.loadedForm4()->movieError(), why);
}

INSTANTIATE_TEST_SUITE_P(Libraries, UnloadablePlayer,
    ::testing::Values(UnloadableCase { "missing", QString(), QByteArray() },
        UnloadableCase { "not_a_library", QString(), QByteArray("not a shared library\n") },
        UnloadableCase { "no_entry", QStringLiteral(KX_PLAYER_WITHOUT_ENTRY), QByteArray() },
        UnloadableCase {
            "dependency_missing", QStringLiteral(KX_PLAYER_MISSING_DEPENDENCY), QByteArray() }),
    [](const ::testing::TestParamInfo<UnloadableCase> &info) { return info.param.name; });

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
