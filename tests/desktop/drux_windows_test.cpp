// The calculator's window under a window manager: it opens inside the screen, wide enough for
// the title bar to show its whole title.
#include "calculator/form1.h"
#include "forms/screenfit.h"
#include "tests/desktop/desktop.h"

#include <QWindow>

namespace
{

TEST(DruxWindow, OpensInsideTheScreenWithItsWholeTitle)
{
    SKIP_WITHOUT_DESKTOP();
    Form1 form;
    form.show();
    ASSERT_TRUE(desktop::shown({ &form }));
    const QRect frame = desktop::frameOnScreen(form);
    EXPECT_TRUE(desktop::availableArea(form).contains(frame)) << desktop::describe({ &form });
    EXPECT_GE(frame.width(),
        forms::titleFrameWidth(form.windowTitle(), form.windowHandle()->frameMargins()))
        << desktop::describe({ &form });
}

} // namespace
