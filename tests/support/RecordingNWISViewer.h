#pragma once

#include "layers/nwis/XNWISViewer.h"

#include <QSet>
#include <QStringList>

class QStandardItemModel;

// An NWIS viewer that only records the requests its layer item makes of it,
// one line each ("add sites 1,2", "add site 1", "plot 1", ...), and keeps
// the list of sites it has rows for, so that AddSite answers as a viewer
// does. Its data table holds a model of a few rows for the site it shows.
class RecordingNWISViewer : public XNWISViewer
{
public:
    RecordingNWISViewer(XNWISItem* item, QWidget* parent);
    ~RecordingNWISViewer() override;

    bool RemoveSites(QStringList siteIDs) override;
    void UpdateAxisScales() override;
    void RemoveCurve(QString siteID) override;
    void ReplotAndResetZoom() override;
    void AddSites(QStringList siteIDs) override;
    XPlotCurve* PlotWell(QString siteID) override;
    void UpdateChart() override;
    bool AddSite(QString siteID) override;
    bool RemoveRowFromControlTable(QString siteID) override;
    void RefreshChart() override;
    void RemoveSitesAndRefresh(QStringList siteIDs) override;

    // The data table shows three rows of the site.
    void showSiteData(const QString& siteID);
    int dataRows() const;

    QStringList lines;
    QSet<QString> listed;

private:
    QStandardItemModel* m_Model;
};
