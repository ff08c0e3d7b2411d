// The site search of the Water Quality Portal dialog: the filter parameters
// of the active pages, a new search over the chosen area, and each reply's
// sites added to the found sites and the Filtered Sites table once per site
// id, the first reply of a site winning.
#include "layers/wqp/NWQMCDialog.h"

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
        clearFoundSites();
        return;
    }
    m_FoundSites.clear();
    clearFoundSites();
    m_Search->start(this, m_ViewDataNames, comboArea->currentIndex(), filterQuery());
}

void NWQMCDialog::cancelDownload()
{
    m_Search->cancelDownload();
}

int NWQMCDialog::addFoundSites(const QList<NWQMCSite>& sites)
{
    return appendFoundSites(m_FoundSites, sites, m_Search->m_MaxSites, [](const NWQMCSite&) { return true; });
}
