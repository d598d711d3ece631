/*
 * Brings a page onto the canvas: its record is read from the settings file into pagerec, the
 * picture it names is loaded, the text is drawn and the bands are coloured. There are two routes.
 * load and renderForSending go through a PageView, whose controls may answer back, while
 * drawForSending works the controls out as values. Both share pagerec, walk, starttab and FSTXT,
 * so each call starts from what the one before left, and the record has to be taken before its
 * picture name is formed.
 */
#include "core/desk/page_desk.h"

#include "core/canvas/canvas.h"
#include "core/layout/auto_layout.h"
#include "core/layout/page_text.h"

namespace desk
{

// Canvas and text are kept by reference and must outlive the desk.
PageDesk::PageDesk(Canvas &canvas, richtext::RichText &text, const DeskOptions &options)
    : m_canvas(canvas)
    , m_text(text)
    , m_options(options)
{
    if (m_options.background)
        m_canvas.setBackColour(*m_options.background);
}

std::optional<pagerec::PageRecord> PageDesk::readRecord(int page) const
{
    return setFile.isOpen() ? setFile.read(page) : std::optional<pagerec::PageRecord>();
}

bool PageDesk::writeRecord(int page)
{
    // Each condition returns false before the file is touched; the page limits keep a number that
    // has no record from being written.
    if (!m_options.writeBack || !setFile.isOpen() || page < pagerec::kFirstPage
        || page > pagerec::kLastPage)
        return false;
    return setFile.write(page, pagerec);
}

std::optional<pagerec::PageRecord> PageDesk::load(
    int page, const QString &folder, PageView &view, const LoadSteps &steps)
{
    const std::optional<pagerec::PageRecord> record = readRecord(page);
    if (!record && steps.missing == MissingRecord::Stop)
        return record;
    if (record) {
        pagerec = *record;
        // The controls' handlers may write into the buffer while they take the record.
        const pagerec::PageRecord shown = pagerec;
        view.showRecord(shown, steps.controls);
    }
    // Without a record pagerec still holds the earlier one. GoOn therefore loads that record's
    // picture, while NoPicture shows its name but loads no file.
    loadPicture(folder, view, steps.clearPicture,
        record.has_value() || steps.missing == MissingRecord::GoOn);
    return record;
}

void PageDesk::loadPicture(const QString &folder, PageView &view, bool clear, bool loadFile)
{
    if (clear) {
        m_canvas.clearPicture();
        view.showPictureName(QString());
    }
    // Formed and shown even when no file is loaded, so the label can name a picture that is not on
    // the canvas.
    tmpname = pagerec.pictureFileName();
    view.showPictureName(tmpname);
    if (loadFile)
        loadPictureFile(folder);
    view.showCanvas();
}

bool PageDesk::loadPictureFile(const QString &folder)
{
    // The picture is named by the record, so only a plain name of the folder is loaded.
    const std::optional<QString> path = pagerec::picturePath(folder, pagerec);
    if (!path)
        return false;
    const QImage picture = m_pictures.read(*path);
    // Returning before setPicture leaves the canvas's present picture in place; drawForSending
    // relies on the false result to clear it.
    if (picture.isNull())
        return false;
    m_canvas.setPicture(picture);
    return true;
}

void PageDesk::drawFromStart(
    int page, int scrollPage, const QString &folder, const QString &stem, const PageParams &params)
{
    if (params.mode == layout::LayoutMode::Automatic) {
        if (const auto file = layout::findPageStartFile(folder, stem)) {
            starttab.load(*file);
            walk.startpos = starttab.pageStart(page);
        } else {
            // With no page-start file the text is drawn from its first character whatever `page`
            // is, and starttab keeps its earlier entries.
            walk.startpos = 1;
        }
        drawAutoPage(params);
        // Needed in this branch only, because drawManualPage applies the bands itself while
        // drawAutoPage does not.
        applyBands(params.bands);
    } else {
        drawManualPage(scrollPage, params);
    }
}

void PageDesk::drawManualPage(int page, const PageParams &params)
{
    layout::RichPageText text(m_text);
    // Searches from the start of the text, so the result does not depend on where the walk stood;
    // the walk is left at the page found.
    walk.startpos = layout::findPageStart(text, page);
    layout::drawPage(text, m_canvas, params.draw, walk.startpos);
    applyBands(params.bands);
}

void PageDesk::drawAutoPage(const PageParams &params)
{
    layout::RichPageText text(m_text);
    FSTXT = layout::drawAutoPage(text, m_canvas, params.draw, walk.startpos).drawn;
}

layout::LoadedPageDrawing PageDesk::drawAfterMove(
    int prevpage, int curpage, const PageParams &params)
{
    // This comes before any look at the layout mode, so page 1 is drawn the manual way even in the
    // automatic layout. The bands are already on, and FSTXT keeps its earlier text.
    if (m_options.pageOneFromStart && curpage == 1) {
        drawManualPage(1, params);
        layout::LoadedPageDrawing drawn;
        drawn.recoloured = true;
        return drawn;
    }
    layout::RichPageText text(m_text);
    const layout::LoadedPageDrawing drawn = layout::drawLoadedPage(
        text, m_canvas, params.draw, params.mode, walk, starttab, prevpage, curpage, params.bands);
    if (drawn.drawnText)
        FSTXT = *drawn.drawnText;
    return drawn;
}

std::optional<pagerec::PageRecord> PageDesk::renderForSending(
    int page, const QString &folder, PageView &view, MissingRecord missing)
{
    LoadSteps steps;
    steps.missing = missing;
    const std::optional<pagerec::PageRecord> record = load(page, folder, view, steps);
    // Only Stop ends here. With the other two choices an unreadable record still leads to a drawn
    // page, and the value returned is empty all the same.
    if (!record && missing == MissingRecord::Stop)
        return record;
    view.moveScrollBar(page);
    // Read only now, because showing the record and moving the scroll bar can both change the
    // controls these parameters come from.
    const PageParams params = view.pageParams();
    layout::RichPageText text(m_text);
    if (const auto drawn
        = layout::renderPage(text, m_canvas, params.draw, params.mode, walk, params.bands))
        FSTXT = *drawn;
    view.showCanvas();
    return record;
}

PageControls PageDesk::takeRecord(int page, const PageControls &controls)
{
    return takeRecord(page, readRecord(page), controls);
}

PageControls PageDesk::takeRecord(
    int page, const std::optional<pagerec::PageRecord> &record, const PageControls &controls)
{
    // Neither pagerec nor the controls change, so a page whose record cannot be read is drawn with
    // the settings of the one before.
    if (!record)
        return controls;
    const RecordInControls taken = showInControls(controls, *record);
    // Has to come before writeRecord, which writes pagerec and takes no record of its own.
    pagerec = taken.record;
    // The handlers would write back what they took; a record they leave as it was read need
    // not be written.
    if (taken.written && taken.record != *record)
        writeRecord(page);
    return taken.controls;
}

PageControls PageDesk::drawForSending(int page, const QString &folder, const PageParams &session,
    const PageControls &controls, const SendingSteps &steps)
{
    // Read once and handed to the private takeRecord, which saves a second read; whether it was
    // there also decides about the picture below.
    const std::optional<pagerec::PageRecord> record = readRecord(page);
    const PageControls shown = takeRecord(page, record, controls);
    if (!steps.keepPicture) {
        tmpname = pagerec.pictureFileName();
        // With no record, Walk still tries the picture named by the pagerec in hand, whereas Table
        // goes straight to clearing the canvas.
        const bool loadFile = record.has_value() || steps.start == SendingSteps::Start::Walk;
        // Loading the picture replaces the one the canvas had; without it the canvas has none.
        if (!loadFile || !loadPictureFile(folder))
            m_canvas.clearPicture();
    }
    // Must be set before renderPage, which draws from the walk. Start::Walk skips this and goes on
    // from where the last drawing left it.
    if (steps.start == SendingSteps::Start::Table)
        walk.startpos = starttab.pageStart(page);
    // Uses the controls as takeRecord left them, so origin, gaps and bands are those of this page
    // and not the ones `session` came with.
    const PageParams params = withControls(session, shown);
    layout::RichPageText text(m_text);
    // FSTXT changes only when renderPage hands back a text; otherwise the text of an earlier page
    // stays.
    if (const auto drawn
        = layout::renderPage(text, m_canvas, params.draw, params.mode, walk, params.bands))
        FSTXT = *drawn;
    return shown;
}

void PageDesk::walkBackToFirstPage(int prevpage, const PageParams &params)
{
    if (params.mode == layout::LayoutMode::Automatic) {
        walk.startpos = starttab.pageStart(1);
        return;
    }
    // From page 1 the scroll bar does not move, so the walk stays where it is.
    if (prevpage > 1) {
        layout::RichPageText text(m_text);
        layout::previousPage(walk, text, m_canvas, params.draw, 1, 1);
    }
}

void PageDesk::applyBands(const layout::Bands &bands)
{
    layout::applyColourBands(m_canvas, bands.text, bands.sign, bands.forms);
}

} // namespace desk
