// The Flash window on the real movie control, with a movie the test writes: the copy into the
// preview takes the frame the player shows.
#include "forms/events.h"
#include "forms/scripteddialogs.h"
#include "main/flash/form4.h"
#include "main/mainwindow/form1.h"
#include "tests/movie/testswf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef KX_HAVE_RUFFLE
#include "forms/ruffle/ruffleplayer.h"
#endif

namespace
{

TEST(Form4Ruffle, CopiesTheShownFrameIntoThePreview)
{
#ifndef KX_HAVE_RUFFLE
    GTEST_SKIP() << "built without the browser view";
#else
    if (!QFile::exists(forms::ruffleFolder() + QStringLiteral("/ruffle.js")))
        GTEST_SKIP() << "Ruffle's files are not installed in "
                     << forms::ruffleFolder().toStdString() << " (tools/ruffle.sh installs them)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QDir data(QStringLiteral(KX_DATA_DIR));
    for (const QString &name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), dir.filePath(name));
    kxtest::TestMovie m = kxtest::movingBox();
    {
        QFile f(dir.filePath(QStringLiteral("love.swf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kxtest::writeSwf(m));
    }
    forms::ScriptedDialogs dialogs;
    forms::ScopedDialogs scoped(dialogs);
    {
        Form1 w;
        w.Form_Load();
        w.TextLEN.setText(QStringLiteral("160"));
        w.TextWID.setText(QStringLiteral("80"));
        w.FLASHPLAY.click();
        Form4 &f = *w.loadedForm4();
        ASSERT_TRUE(f.movieError().isEmpty()) << f.movieError().toStdString();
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
        const QRect box(m.places.at(3) + QPoint(16, 0), m.box);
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
    }
    QDir::setCurrent(saved);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KX_HAVE_RUFFLE
    forms::prepareMoviePlayer();
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
