#pragma once

#include "platform/LinkedSaveFile.h"

#include <QString>
#include <QTextStream>

// The file of a grid layer's text report (gridded maps, NEXRAD Stage IV, vegetation index): named by
// the caller or asked for in the save dialog, written through a save file so that an old file is
// replaced only by a complete new one, and filled under the wait cursor with the map focused.
class GridReportFile
{
public:
    GridReportFile() = default;
    GridReportFile(const GridReportFile&) = delete;
    GridReportFile& operator=(const GridReportFile&) = delete;
    // An opened report that was never finished is dropped, and the cursor restored.
    ~GridReportFile();

    // Opens the named file, or the one the save dialog ("Save", "All files (*)") gives when the
    // name is empty; then the wait cursor, the map focused and pending events but user input
    // handled. False when the dialog was cancelled, or after the warning "Could not open the
    // selected file for writing.\n" when the file cannot be opened.
    bool open(const QString& fileName = QString());
    QTextStream& stream() { return m_Out; }
    // Flushes the text and commits the file; the cursor is restored. True when the file was
    // written whole.
    bool finish();

    // A warning over the main window, titled with the application name.
    static void warn(const QString& text);

private:
    LinkedSaveFile m_File;
    QTextStream m_Out;
    bool m_Open = false;
    bool m_CursorSet = false;
};
