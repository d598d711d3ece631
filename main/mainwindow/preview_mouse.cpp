#include "core/drawing/drawing_texts.h"
#include "core/drawing/shapes.h"
#include "core/drawing/tool_files.h"
#include "forms/dialogs.h"
#include "forms/fontselection.h"
#include "forms/mousewatch.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/form1.h"

namespace
{

bool zoneMode(const QString &mode)
{
    return mode == texts::previewModePageFlipZone || mode == texts::previewModeMainZone;
}

} // namespace

// Only what the user changed in the dialog reaches the selection.
void Form1::Rich1_MouseDown(int button, int, int, int)
{
    if (button != forms::kRightButton)
        return;
    const richtext::SelectionAttributes change
        = forms::chooseSelectionFont(Rich1.doc().selectionAttributes());
    Rich1.doc().setSelectionAttributes(change);
}

void Form1::Picture1_MouseDown(int button, int, int x, int y)
{
    forms::beep();
    AAA = 0;
    if (button != forms::kLeftButton)
        return;
    SettingsWindowLink &settings = settingsWindow();
    const QString mode = settings.previewMouseMode();
    if (zoneMode(mode))
        settings.setPickedZoneStart(mode, drawing::zoneColumnText(x), drawing::zoneRowText(y));
    else if (mode != texts::previewModeDraw)
        return;
    if (!Frame2.visible())
        return;
    drawing::savePreview(Picture1.canvas(), PPATH, texts::toolBeforePicture);
    drag_x = x;
    drag_y = y;
    PX0.setText(QString::number(x));
    PY0.setText(QString::number(y));
}

// With AAA at 255 each corner write redraws from the before picture first, so the shape the
// release draws lies on the one that redraw drew.
void Form1::Picture1_MouseUp(int button, int, int x, int y)
{
    forms::beep();
    AAA = 255;
    if (button != forms::kLeftButton)
        return;
    SettingsWindowLink &settings = settingsWindow();
    const QString mode = settings.previewMouseMode();
    drawing::Shape shape;
    shape.x0 = drag_x;
    shape.y0 = drag_y;
    shape.x1 = x;
    shape.y1 = y;
    shape.colour = drawing::boxNumber(HYS.text());
    if (zoneMode(mode)) {
        PX1.setText(QString::number(x));
        PY1.setText(QString::number(y));
        settings.setPickedZoneEnd(mode, drawing::zoneColumnText(x), drawing::zoneRowText(y));
        shape.style = drawing::ShapeStyle::Box;
    } else if (mode == texts::previewModeDraw && Frame2.visible()) {
        PX1.setText(QString::number(x));
        PY1.setText(QString::number(y));
        shape.style = drawing::shapeStyle(HTX.text());
    } else {
        return;
    }
    drawing::drawShape(Picture1.canvas(), shape);
    drawing::savePreview(Picture1.canvas(), PPATH, texts::toolAfterPicture);
    Picture1.refresh();
}

void Form1::Picture1_MouseMove(int, int, int x, int y)
{
    if (!drawing::coordinateBoxShown(x, y, session.sign.TextLEN, session.sign.TextWID)) {
        ZB.setVisible(false);
        return;
    }
    ZB.setText(drawing::coordinateBoxText(x, y));
    ZB.setVisible(true);
    ZB.widget()->raise();
}

void Form1::Form_MouseMove()
{
    ZB.setVisible(false);
}
