// The save dialog, save file, wait cursor and warnings of the grid layers' text reports.
#include "layers/grids/GridReportFile.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"

#include <QCoreApplication>

GridReportFile::~GridReportFile()
{
    // finish clears m_Open, so the cursor is restored here only for a report that was opened and
    // never finished.
    if (m_Open)
        XUtility::restoreCursor(m_CursorSet);
}

bool GridReportFile::open(const QString& fileName)
{
    const QString name = fileName.isEmpty()
        ? XPrompt::getSaveFileName(GAppData::dialogParent(), QStringLiteral("Save"), QString(),
                                   QStringLiteral("All files (*)"))
        : fileName;
    // A cancelled dialog gives an empty name: nothing is opened and the cursor is left alone.
    if (name.isEmpty())
        return false;
    m_File.setName(name);
    if (!m_File.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("Could not open the selected file for writing.\n"));
        return false;
    }
    m_Open = true;
    // The value from setWaitCursor is kept for restoreCursor in finish or the destructor.
    m_CursorSet = XUtility::setWaitCursor();
    if (g_AppData && g_AppData->m_Canvas)
        g_AppData->m_Canvas->setFocus();
    // The wait cursor and focus take effect before the report is written, while clicks and keys
    // stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_Out.setDevice(&m_File);
    return true;
}

bool GridReportFile::finish()
{
    m_Out.flush();
    // The file is committed only when the stream reported no error; a failed stream leaves it
    // uncommitted.
    const bool written = m_Out.status() == QTextStream::Ok && m_File.commit();
    // Cleared first, so the destructor does not restore the cursor a second time.
    m_Open = false;
    XUtility::restoreCursor(m_CursorSet);
    return written;
}

void GridReportFile::warn(const QString& text)
{
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), text, QMessageBox::Ok);
}
