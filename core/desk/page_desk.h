#pragma once
// The page desk: the open page-settings file, the current page record, the page-start table,
// the preview canvas, the page walk and FSTXT, and the one way a page is loaded onto them:
// read the record, show it in the page controls, clear the picture, name it, load it, draw the
// page, colour bands. A window only shows a record in its page controls (PageView); what
// differs between the programs is a parameter. A page for sending is drawn without asking the
// window at all (drawForSending): the window shows it afterwards in one step.
#include "core/canvas/picture_cache.h"
#include "core/desk/page_controls.h"
#include "core/layout/page_render.h"
#include "core/layout/page_start_table.h"
#include "core/pagerec/page_settings_file.h"

#include <optional>

class Canvas;

namespace richtext
{
class RichText;
}

namespace desk
{

// Which page controls a record goes into.
enum class RecordControls {
    All, // the two lists, then the five boxes
    Lists, // the display-mode and speed lists
    ListsAndBands, // the lists and the bands box (before an automatic layout)
};

// The window's side of the desk.
class PageView
{
public:
    virtual ~PageView() = default;
    // The one place a record is shown in the page controls. The main window's controls write
    // the record back through their change handlers.
    virtual void showRecord(const pagerec::PageRecord &record, RecordControls controls) = 0;
    virtual void showPictureName(const QString &name) = 0; // LabBMP
    virtual PageParams pageParams() const = 0;
    // Moves the page scroll bar; its change handler, the page loader, may run.
    virtual void moveScrollBar(int page) = 0;
    // Shows what the canvas holds now.
    virtual void showCanvas() { }
};

struct DeskOptions {
    // The canvas's colour where no picture covers it; none keeps the canvas's own.
    std::optional<int> background;
    // Whether records are written back to the page-settings file (the automatic sender only
    // reads them).
    bool writeBack = true;
    // The automatic sender's page loader draws page 1 from the start of the text, wherever the
    // walk stands.
    bool pageOneFromStart = false;
};

// What a load does when the page's record cannot be read.
enum class MissingRecord {
    Stop, // nothing is shown or loaded
    NoPicture, // the controls keep the old record, the picture is cleared and none is loaded
    GoOn, // the picture of the record in hand is loaded
};

struct LoadSteps {
    RecordControls controls = RecordControls::All;
    // Without it, a picture that cannot be loaded leaves the one the canvas had.
    bool clearPicture = true;
    MissingRecord missing = MissingRecord::GoOn;
};

// How a page for sending comes onto the canvas when no control of the window takes part.
struct SendingSteps {
    enum class Start {
        // Where the walk stands (LOADPAGE); the manual layout moves it on to the next page. A
        // record that cannot be read leaves the picture of the record in hand.
        Walk,
        // At the page's entry of the page-start table, as the page loader draws a page it
        // moves to in the automatic layout. A record that cannot be read leaves no picture.
        Table,
    };
    Start start = Start::Walk;
    // The canvas keeps the picture it holds (a movie frame copied into it) and the page's text
    // goes over it (RENDERFRAMEPAGE).
    bool keepPicture = false;
};

class PageDesk
{
public:
    PageDesk(Canvas &canvas, richtext::RichText &text, const DeskOptions &options = {});

    // The record of `page` read from the open file; none with no file open.
    std::optional<pagerec::PageRecord> readRecord(int page) const;
    // Writes pagerec as record `page`: false with write-back off, no file open or no page.
    bool writeRecord(int page);

    // Reads record `page` into pagerec, shows it, then the page picture named by it (the
    // picture file is looked up in `folder`). Returns the record read.
    std::optional<pagerec::PageRecord> load(
        int page, const QString &folder, PageView &view, const LoadSteps &steps);
    // The page picture of pagerec: the canvas's picture cleared (with `clear`) and the label
    // emptied, the name shown and its file loaded.
    void loadPicture(const QString &folder, PageView &view, bool clear, bool loadFile = true);

    // The page shown from the start: automatic layout, from the stem's page-start file when
    // there is one (else from the start of the text) at the entry of `page`; manual layout, the
    // page `scrollPage` found from the start of the text. Then the bands.
    void drawFromStart(int page, int scrollPage, const QString &folder, const QString &stem,
        const PageParams &params);
    // The page loader's drawing after a move from `prevpage` to `curpage`.
    layout::LoadedPageDrawing drawAfterMove(int prevpage, int curpage, const PageParams &params);
    // Renders `page` for sending through `view` (the automatic sender's LOADPAGE, whose page
    // controls are plain values): loaded, the scroll bar moved to it, drawn from the walk and
    // banded. None when the record could not be read and `missing` says stop.
    std::optional<pagerec::PageRecord> renderForSending(
        int page, const QString &folder, PageView &view, MissingRecord missing);
    // Reads record `page` into pagerec as the page controls, standing as `controls`, would take
    // it (showInControls), and writes it back only where that changes its bytes. Returns what
    // the controls are to show: `controls` as they are when the record cannot be read.
    PageControls takeRecord(int page, const PageControls &controls);
    // Renders `page` for sending from its record, the text and `session` (what the drawing
    // reads of the sign and the options), with no control of the window taking part: the
    // record taken (takeRecord), the page picture, the text drawn, the bands. Returns what the
    // page controls are to show.
    PageControls drawForSending(int page, const QString &folder, const PageParams &session,
        const PageControls &controls, const SendingSteps &steps);
    // The walk as the page loader leaves it when a send moves the page scroll bar back to page
    // 1 from `prevpage`: automatic layout, at page 1's entry of the page-start table; manual
    // layout, one page back (PREVPAGE) when the number went down. What the step draws gives way
    // to page 1 drawn for the send.
    void walkBackToFirstPage(int prevpage, const PageParams &params);
    // Finds page `page` from the start of the text (manual layout) and draws it.
    void drawManualPage(int page, const PageParams &params);
    // The automatic layout's drawing of the page at walk.startpos.
    void drawAutoPage(const PageParams &params);
    void applyBands(const layout::Bands &bands);

    Canvas &canvas() { return m_canvas; }
    richtext::RichText &text() { return m_text; }
    const DeskOptions &options() const { return m_options; }

    pagerec::PageSettingsFile setFile; // the open page-settings file
    pagerec::PageRecord pagerec; // the current page record
    layout::PageStartTable starttab; // the automatic layout's page starts
    layout::PageWalk walk; // startpos, endpage and end_flag
    QString FSTXT; // the characters the automatic layout drew on the page shown
    QString tmpname; // the picture file name last formed

private:
    PageControls takeRecord(
        int page, const std::optional<pagerec::PageRecord> &record, const PageControls &controls);
    // The picture of pagerec (looked up in `folder`) as the canvas's picture when it can be
    // loaded; false, the canvas unchanged, when it cannot.
    bool loadPictureFile(const QString &folder);

    Canvas &m_canvas;
    richtext::RichText &m_text;
    DeskOptions m_options;
    PictureCache m_pictures;
};

} // namespace desk
