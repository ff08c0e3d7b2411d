// The site search of the Water Quality Portal dialog: the filter parameters
// of the active pages, a new search over the chosen area, and each reply's
// sites added to the found sites and the Filtered Sites table once per site
// id, the first reply of a site winning.
#include "layers/wqp/NWQMCDialog.h"

#include "charts/SiteSelectionTables.h"
#include "layers/wqp/WQPStationSearch.h"

#include <QCoreApplication>
#include <QProgressDialog>

QString NWQMCDialog::filterQuery() const
{
    QString query;
    auto add = [&query](const QCheckBox* active, const QString& name, const QStringList& values) {
        if (active->isChecked())
            query += WQPStationSearch::filterParameter(name, values);
    };
    add(cbAnalyteName, QStringLiteral("characteristicName"), selectedTexts(lbAnalyteName));
    add(cbAnalyteType, QStringLiteral("characteristicType"), selectedTexts(lbAnalyteType));
    add(cbSiteType, QStringLiteral("siteType"), selectedTexts(lbSiteType));
    // The list allows one selection; the first is the one.
    add(cbProvider, QStringLiteral("providers"), selectedTexts(lbProvider).mid(0, 1));
    add(cbSampleMedia, QStringLiteral("sampleMedia"), selectedTexts(lbSampleMedia));
    return query;
}

void NWQMCDialog::applyFiltersClicked()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!cbArea->isChecked()) {
        // The area is the master filter: no search without it, and the one
        // under way would only fill the emptied list again.
        m_Search->finish();
        table_filteredSites->setRowCount(0);
        updateCountLabel(table_filteredSites);
        return;
    }
    m_FoundSites.clear();
    table_filteredSites->setRowCount(0);
    updateCountLabel(table_filteredSites);
    m_Search->start(this, m_ViewDataNames, comboArea->currentIndex(), filterQuery());
}

void NWQMCDialog::cancelDownload()
{
    m_Search->cancelDownload();
}

int NWQMCDialog::addFoundSites(const QList<NWQMCSite>& sites)
{
    QTableWidget* table = table_filteredSites;
    const int cap = m_Search->m_MaxSites;
    int row = table->rowCount();
    {
        const SiteSelectionTables::SortingPause pause(table);
        table->setRowCount(row + int(qMin<qsizetype>(sites.size(), qMax(0, cap - row))));
        for (const NWQMCSite& site : sites) {
            if (row >= cap)
                break;
            if (m_FoundSites.contains(site.m_SiteID))
                continue;
            m_FoundSites.insert(site.m_SiteID, site);
            SiteSelectionTables::setSiteRow(table, row++, site.m_SiteID, site.m_SiteName);
        }
        table->setRowCount(row);
    }
    updateCountLabel(table);
    return row;
}
