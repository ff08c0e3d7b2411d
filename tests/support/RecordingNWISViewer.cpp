/*
 * Records each request the layer item makes of the viewer as one line in lines, and keeps listed
 * as the set of site IDs it would have rows for, so that AddSite and RemoveRowFromControlTable
 * answer by membership. Calls only record: nothing is plotted, PlotWell returns no curve and
 * RemoveSites always succeeds. showSiteData fills the data table's model with three empty rows,
 * which tests count through dataRows.
 */
#include "support/RecordingNWISViewer.h"

#include <QStandardItemModel>

// The model is parented to the viewer, so it goes with it; setting it on the data table here means
// dataRows reads what that table shows.
RecordingNWISViewer::RecordingNWISViewer(XNWISItem* item, QWidget* parent)
    : XNWISViewer(item, parent)
    , m_Model(new QStandardItemModel(this))
{
    pDataTable->setModel(m_Model);
}

RecordingNWISViewer::~RecordingNWISViewer() = default;

bool RecordingNWISViewer::RemoveSites(QStringList siteIDs)
{
    lines << "remove sites " + siteIDs.join(',');
    for (const QString& id : siteIDs)
        listed.remove(id);
    return true;
}

void RecordingNWISViewer::UpdateAxisScales()
{
    lines << QStringLiteral("axes");
}

void RecordingNWISViewer::RemoveCurve(QString siteID)
{
    lines << "remove curve " + siteID;
}

void RecordingNWISViewer::ReplotAndResetZoom()
{
    lines << QStringLiteral("replot");
}

void RecordingNWISViewer::AddSites(QStringList siteIDs)
{
    lines << "add sites " + siteIDs.join(',');
    for (const QString& id : siteIDs)
        listed.insert(id);
}

XPlotCurve* RecordingNWISViewer::PlotWell(QString siteID)
{
    lines << "plot " + siteID;
    return nullptr;
}

void RecordingNWISViewer::UpdateChart()
{
    lines << QStringLiteral("update chart");
}

bool RecordingNWISViewer::AddSite(QString siteID)
{
    lines << "add site " + siteID;
    // A site already listed answers false, as a viewer refusing a second row for it; the line is
    // recorded either way.
    if (listed.contains(siteID))
        return false;
    listed.insert(siteID);
    return true;
}

bool RecordingNWISViewer::RemoveRowFromControlTable(QString siteID)
{
    lines << "remove row " + siteID;
    // QSet::remove yields whether the site was there, so removing a row never listed answers
    // false.
    return listed.remove(siteID);
}

void RecordingNWISViewer::RefreshChart()
{
    lines << QStringLiteral("refresh");
}

void RecordingNWISViewer::RemoveSitesAndRefresh(QStringList siteIDs)
{
    lines << "remove and refresh " + siteIDs.join(',');
    for (const QString& id : siteIDs)
        listed.remove(id);
}

void RecordingNWISViewer::showSiteData(const QString& siteID)
{
    m_CurrentSiteID = siteID;
    m_Model->setRowCount(3);
    DataLabel->setText(siteID);
}

int RecordingNWISViewer::dataRows() const
{
    return m_Model->rowCount();
}
