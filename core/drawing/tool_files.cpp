/*
 * Keeps the tool's pictures as files and brings them back into the canvas. Saving resolves the
 * name in the folder, while loading searches it without regard to letter case. SnapshotRing holds
 * only a slot number, shared by its save, back and forward, so a save after stepping back
 * overwrites the snapshot of that slot.
 */
#include "core/drawing/tool_files.h"

#include "core/canvas/canvas.h"
#include "core/drawing/drawing_texts.h"
#include "core/files/programfolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace drawing
{

bool savePreview(const Canvas &canvas, const QString &folder, const QString &name, QString *error)
{
    return canvas.saveBmp(files::resolve(folder, name), error);
}

bool loadPreview(Canvas &canvas, const QString &folder, const QString &name)
{
    const auto found = files::findFileNoCase(folder, name);
    // The path is used only when the search found one.
    return found && canvas.loadPicture(*found);
}

bool redrawShape(Canvas &canvas, const QString &folder, const Shape &shape)
{
    // Starting from the before picture removes the shape drawn last time, so repeated edits do not
    // pile up. The result tells only whether this load worked.
    if (!loadPreview(canvas, folder, texts::toolBeforePicture))
        return false;
    drawShape(canvas, shape);
    savePreview(canvas, folder, texts::toolAfterPicture);
    return true;
}

QString snapshotName(int slot)
{
    return QStringLiteral("TEMP") + QString::number(slot) + QStringLiteral(".bmp");
}

void SnapshotRing::reset(const QString &folder)
{
    m_slot = 1;
    static const QRegularExpression ring(
        QStringLiteral("^TEMP[1-9]\\.BMP$"), QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    // Hidden and system files are listed only when asked for, and an old snapshot may be one.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        // The pattern takes one digit from 1 to 9, so TEMP10.BMP stays.
        if (ring.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

QString SnapshotRing::saveCaption() const
{
    return texts::toolSaveCaption + QString::number(m_slot);
}

bool SnapshotRing::save(const Canvas &canvas, const QString &folder)
{
    const bool ok = savePreview(canvas, folder, snapshotName(m_slot));
    m_slot = m_slot == 9 ? 1 : m_slot + 1;
    return ok;
}

void SnapshotRing::back(Canvas &canvas, const QString &folder)
{
    if (m_slot <= 1) {
        m_slot = 1;
        return;
    }
    // After a save in slot 3 the slot is 4, so one step back loads the picture just saved.
    --m_slot;
    loadPreview(canvas, folder, snapshotName(m_slot));
}

void SnapshotRing::forward(Canvas &canvas, const QString &folder)
{
    if (m_slot >= 9) {
        m_slot = 9;
        return;
    }
    // The slot moves even when it has no snapshot; the preview then stays as it was.
    ++m_slot;
    loadPreview(canvas, folder, snapshotName(m_slot));
}

} // namespace drawing
