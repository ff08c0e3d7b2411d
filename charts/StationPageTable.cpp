/*
 * Fills the "Filtered Stations" table from a SitePageReader built with the page size and station
 * limit. The table is first sized to the counted total so each kept station can be written by
 * index as the pages arrive. It is then cut to the rows actually kept and the label is updated
 * before any message is shown.
 */
#include "charts/StationPageTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionTables.h"

#include <QLabel>
#include <QTableWidget>

QString StationPageTable::countText(int count)
{
    return QStringLiteral("Number of stations in this list: ") + QString::number(count);
}

void StationPageTable::read(QTableWidget* table, QLabel* label, const QString& countSql,
                            const SitePageReader::PageSql& pageSql, bool inView, const ZViewData* view, int pageSize,
                            int maxStations, bool& waiting)
{
    SitePageReader reader(pageSize, maxStations);
    bool read = true;
    {
        const SiteSelectionTables::SortingPause pause(table);
        table->setRowCount(reader.count(countSql));
        // Each kept station is written at row reader.m_Kept, the same number that later sets the
        // final row count.
        auto keep = [&](const QString& id, const QString& name, double longitude, double latitude) {
            if (inView && !SiteSelectionArea::inFootprint(view, longitude, latitude))
                return false;
            SiteSelectionTables::setRow(table, reader.m_Kept, { id, name });
            return true;
        };
        read = reader.readPages(pageSql, keep);
        // Exactly the rows filled, also after a failed page: no empty row can be added.
        table->setRowCount(reader.m_Kept);
    }
    // The label is set before any message, so it shows the kept count even after a failed read.
    label->setText(countText(reader.m_Kept));
    QWidget* mainForm = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    if (!read) {
        XUtility::restoreCursor(waiting);
        XPrompt::critical(mainForm, title,
                          QStringLiteral("Failed to query the list of stations. Possible reason: SQL Server timed "
                                         "out.\nPlease try again later!"));
        return;
    }
    XUtility::restoreCursor(waiting);
    // m_Count, not the kept count, is compared, so the warning follows what the query counted.
    if (reader.m_Count > maxStations)
        XPrompt::warning(mainForm, title,
                         QStringLiteral("The query resulted in more than %1 stations. Only the top %1 stations are "
                                        "displayed in the Filtered Stations list.")
                             .arg(maxStations));
}
