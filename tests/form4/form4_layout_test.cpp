// How the Flash window stands among the windows and what it shows: an ordinary window of its
// own, opened off the preview, each column head over its box.
#include "forms/screenfit.h"
#include "tests/form4/flash_fixture.h"
#include "tests/support/caption_fit.h"

#include <QScreen>
#include <QWindow>

namespace
{

class FlashLayout : public FlashWindowTest
{
protected:
    Form4Probe &switchOn()
    {
        Form1Probe &w = startWithMovie();
        w.FLASHPLAY.click();
        EXPECT_NE(w.loadedForm4(), nullptr);
        return *w.loadedForm4();
    }

    // The columns of `image` that hold anything but its background, in runs at least `gap`
    // columns apart: each run as its first and last column.
    static QList<std::pair<int, int>> inkRuns(const QImage &image, int gap)
    {
        const QRgb background = image.pixel(0, 0);
        QList<std::pair<int, int>> runs;
        int blank = gap;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                ink = image.pixel(x, y) != background;
            if (!ink) {
                ++blank;
                continue;
            }
            if (blank >= gap || runs.isEmpty())
                runs.append({ x, x });
            else
                runs.last().second = x;
            blank = 0;
        }
        return runs;
    }
};

// The window system keeps a window that belongs to another, or one that stays on top, above
// the others: the Flash window is neither, so the main window comes in front of it.
TEST_F(FlashLayout, IsAnOrdinaryWindowOfItsOwn)
{
    Form4Probe &f = switchOn();
    EXPECT_TRUE(f.isWindow());
    EXPECT_EQ(f.windowType(), Qt::Window);
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(f.parentWidget(), nullptr);
    ASSERT_NE(f.windowHandle(), nullptr);
    EXPECT_EQ(f.windowHandle()->transientParent(), nullptr);
}

TEST_F(FlashLayout, OpensInsideTheScreenOffTheMainWindowsPreview)
{
    Form4Probe &f = switchOn();
    const QWidget *preview = window->Picture1.widget();
    const QRect shown(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    EXPECT_FALSE(f.frameGeometry().intersects(shown));
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
}

// Heads a single blank apart in the caption stand apart on the screen, each over its box.
TEST_F(FlashLayout, EachColumnHeadStandsOverItsBox)
{
    Form4Probe &f = switchOn();
    EXPECT_EQ(f.Label1.caption(),
        QStringLiteral("總幕數    開始幕 結束幕     X起點 Y起點  寬 度   高 度 "));
    QWidget *label = f.Label1.widget();
    const QImage drawn = label->grab().toImage();
    // The blank inside "寬 度" is narrower than the room between two heads.
    const int apart = label->fontMetrics().horizontalAdvance(QLatin1Char(' ')) + 2;
    const QList<std::pair<int, int>> heads = inkRuns(drawn, apart);
    const forms::TextBox *boxes[]
        = { &f.ZMS, &f.DQM, &f.JSM, &f.XSXXX, &f.XSYYY, &f.CDXXX, &f.GDYYY };
    ASSERT_EQ(heads.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QRect box = boxes[i]->widget()->geometry().translated(-label->pos());
        const int middle = (heads[i].first + heads[i].second) / 2;
        EXPECT_GE(middle, box.left()) << boxes[i]->name().toStdString();
        EXPECT_LE(middle, box.right()) << boxes[i]->name().toStdString();
        if (i > 0) {
            EXPECT_GE(heads[i].first - heads[i - 1].second, 6) << boxes[i]->name().toStdString();
        }
    }
}

TEST_F(FlashLayout, EveryCaptionShowsWhole)
{
    Form4Probe &f = switchOn();
    EXPECT_EQ(captionfit::cutCaptions(f), QStringList());
    EXPECT_GE(f.frameGeometry().width(),
        forms::titleFrameWidth(f.windowTitle(), f.windowHandle()->frameMargins()));
}

} // namespace
