#pragma once

#include <QStringList>

#include <functional>

class QTextStream;

// The tab-separated exports of the site layers: the file the user names in the save dialog
// ("Save", "Tab-separated files (*.tsv)") over the main window, written in UTF-8 with "\r\n" line
// ends through a save file, so that an old file is replaced only by a complete new one.
class TsvFileExport
{
public:
    TsvFileExport() = delete;

    // Asks for the file and lets write fill it, with the wait cursor; nothing when the dialog is
    // cancelled, and the warning "Could not open the selected file for writing.\n" (titled with the
    // application name) when the file cannot be written.
    static void save(const std::function<void(QTextStream&)>& write);
    // The fields joined by TAB, then the line end.
    static void writeLine(QTextStream& out, const QStringList& fields);
};
