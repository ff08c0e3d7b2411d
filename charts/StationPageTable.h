#pragma once

#include "charts/SitePageReader.h"

#include <QString>

class QLabel;
class QTableWidget;
class ZViewData;

// The "Filtered Stations" list of the station selection dialogs: the stations their query counts,
// read page by page into the table (sorting held off, so that each id stays next to its name),
// with the count in the label under it.
class StationPageTable
{
public:
    StationPageTable() = delete;

    // "Number of stations in this list: " and the count.
    static QString countText(int count);

    // Reads the counted stations into the emptied table; with inView only those inside the saved
    // view's footprint (none when the view is gone). The table keeps exactly the rows read and the
    // label shows their number, also after a failed page; then the critical message follows a
    // failed page and the warning a count above maxStations. The wait cursor of the caller
    // (waiting) is restored before either message.
    static void read(QTableWidget* table, QLabel* label, const QString& countSql,
                     const SitePageReader::PageSql& pageSql, bool inView, const ZViewData* view, int pageSize,
                     int maxStations, bool& waiting);
};
