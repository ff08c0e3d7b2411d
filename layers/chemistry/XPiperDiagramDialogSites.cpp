// The sites of the multi-site Piper dialog: the download of their samples,
// and the rows the layer's item adds and removes as its selection changes.
#include "layers/chemistry/XPiperDiagramDialog.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "charts/XTableWidget.h"
#include "layers/chemistry/XPiperPlot.h"
#include "service/DBPiperDiagramData.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QSet>

namespace {

void processPiperDownloadEvents()
{
    // Excluding user input lets pending paints and the progress bar's updates run without a click
    // or key reaching the dialog in the middle of a download.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void XPiperDiagramDialog::DownloadSiteData(const QStringList& siteIDs)
{
    bool cursor = XUtility::setWaitCursor();
    // The progress bar is used only for two or more sites, and only when the application data
    // exists; a single site downloads with just the wait cursor.
    XProgressBar* progress = siteIDs.size() > 1 && g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (progress) {
        // A bar that is already visible keeps its message and its first bar; only its second bar
        // is reset and stepped here. It is still hidden at the end.
        if (!progress->isVisible()) {
            progress->setMessage(tr("Downloading data..."));
            progress->show();
            progress->m_FirstBar->hide();
        }
        progress->showSecondBar(true);
        progress->setSecondProgress(0, siteIDs.size());
    }
    for (const QString& siteID : siteIDs) {
        if (progress) {
            progress->setSecondMessage(tr("Well/Station ID %1:").arg(siteID));
            // The bar is stepped before each fetch, so while the first of three sites downloads it
            // already counts one of three.
            progress->stepSecondBy(1);
            processPiperDownloadEvents();
        }
        GetSiteData(siteID);
    }
    if (progress) {
        progress->showSecondBar(false);
        progress->hide();
        progress->m_FirstBar->hide();
    }
    processPiperDownloadEvents();
    XUtility::restoreCursor(cursor);
}

void XPiperDiagramDialog::AddSites(QStringList siteIDs)
{
    if (!m_ControlTable)
        return;
    // The table stays hidden while samples download and rows go in, so it is not repainted row by
    // row; it is shown again once the rows are all added.
    m_ControlTable->hide();
    processPiperDownloadEvents();
    DownloadSiteData(siteIDs);
    // The samples are downloaded before any row exists, so the repaints that AddSite and the plot
    // update trigger find them already fetched.
    for (const QString& siteID : qAsConst(siteIDs))
        AddSite(siteID);
    m_ControlTable->viewport()->update();
    if (m_Plot)
        m_Plot->update();
    m_ControlTable->show();
    processPiperDownloadEvents();
}

bool XPiperDiagramDialog::AddSite(QString siteID)
{
    // The project counts as modified even when the checks below refuse the site.
    markProjectModified();
    SiteRow site;
    // A site is refused when there is no table, when the collection lacks it, or when a row
    // already holds it, so adding the same id twice leaves a single row.
    if (!m_ControlTable || !siteRow(siteID, &site) || IsInControlTable(siteID))
        return false;
    if (!InsertRow2ControlTable(site))
        return false;
    updateButtons();
    if (m_Plot && m_RepaintsListChanges)
        m_Plot->update();
    return true;
}

bool XPiperDiagramDialog::RemoveSite(QString siteID, bool dropData)
{
    return RemoveSites(QStringList{ siteID }, dropData);
}

bool XPiperDiagramDialog::RemoveSites(QStringList siteIDs, bool dropData)
{
    markProjectModified();
    for (const QString& siteID : qAsConst(siteIDs)) {
        // An id that no row holds is passed over here, but its samples can still be dropped.
        RemoveRowFromControlTable(siteID);
        if (dropData)
            delete m_SiteDataCache.take(siteID);
    }
    if (m_Plot && m_RepaintsListChanges)
        m_Plot->update();
    if (m_ControlTable)
        updateButtons();
    return true;
}

void XPiperDiagramDialog::syncRowsWithCollection()
{
    if (!m_Built || !m_ControlTable)
        return;
    // Clearing m_Built while rows change makes ControlTableValueChanged ignore the cells that
    // AddSite writes, so no site value is stored back during the sync.
    m_Built = false;
    const QStringList listed = listedSiteIDs();
    for (const QString& siteID : listed) {
        if (!IsInControlTable(siteID))
            AddSite(siteID);
    }
    // Putting the listed ids in a set lets each row be tested for membership without searching the
    // list.
    const QSet<QString> keep(listed.cbegin(), listed.cend());
    SiteRow site;
    // Rows are walked from the last one up, so removing a row does not shift the rows still to be
    // visited.
    for (int row = m_ControlTable->rowCount() - 1; row >= 0; --row) {
        const QString siteID = getSiteID(row);
        // A row is kept when it is still listed, and also when the collection no longer has its
        // site. Only sites that the collection still holds but no longer lists lose their rows.
        if (keep.contains(siteID) || !siteRow(siteID, &site))
            continue;
        markProjectModified();
        RemoveRowFromControlTable(siteID);
        updateButtons();
    }
    m_Built = true;
    if (m_Plot)
        m_Plot->update();
}
