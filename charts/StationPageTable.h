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
    // view's footprint (none when the view is gone). On success the label shows the rows kept and
    // a count above maxStations is followed by the warning; after a failed page the table keeps
    // exactly the rows read, the label its text, and the critical message follows. The wait cursor
    // of the caller (waiting) is restored before either message.
    static void read(QTableWidget* table, QLabel* label, const QString& countSql,
                     const SitePageReader::PageSql& pageSql, bool inView, const ZViewData* view, int pageSize,
                     int maxStations, bool& waiting);
};
