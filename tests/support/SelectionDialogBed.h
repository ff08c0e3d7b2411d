#pragma once

#include "support/DevService.h"

#include <QStringList>

#include <memory>

class GAppData;
class XGroupedSelectionDialog;

// What the tests of the grouped selection dialogs of the project's files (aerial photos, base
// maps, shapefiles) share: the local data service with the program connected and no wait between
// attempts, the application state of the demo user signed in to the demo project, and the table
// of a dialog as text.
class SelectionDialogBed
{
public:
    SelectionDialogBed() = default;
    SelectionDialogBed(const SelectionDialogBed&) = delete;
    SelectionDialogBed& operator=(const SelectionDialogBed&) = delete;
    ~SelectionDialogBed();

    // A test failure when the service does not start or the program cannot reach it.
    void start();
    // Drops the application state and gives the service settings back their defaults.
    void stop();

    // The table as text: "+Type" / "-Type" for open and closed headers, records as "[x] name" or
    // "[ ] name"; hidden rows left out.
    static QStringList shownRows(const XGroupedSelectionDialog& dialog);

    DevService service;
    std::unique_ptr<GAppData> app;
};
