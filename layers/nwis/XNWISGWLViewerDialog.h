#pragma once

#include "layers/nwis/XNWISSeriesViewer.h"

// The groundwater-level viewer of one NWIS well layer (see
// XNWISSeriesViewer): depths and elevations in feet or metres, the site's
// level styles, every series curve weeded, depths below land surface
// ("72019") running downwards; added sites make it download every selected
// site's series again.
class XNWISGWLViewerDialog : public XNWISSeriesViewer
{
    Q_OBJECT
public:
    XNWISGWLViewerDialog(XNWISItem* item, QWidget* parent);
    ~XNWISGWLViewerDialog() override;

    // "XNWISWLViewerDialogGeometry".
    static QString settingsGroup();

    // Rows for the sites not yet listed (under the loading flag), then the
    // series of all selected sites are requested and the data table refilled.
    void AddSites(QStringList siteIDs) override;

protected:
    NWISSeriesExport::Kind seriesKind() const override;
    QList<QPair<QString, QString>> parameters() const override;
    QString geometryGroup() const override;
    SiteStyle styleOf(NWISSite& site) const override;
    // "Pick a well first!"
    QString panWarning() const override;
    XNWISSeriesPlot* createPlot() override;
    NWISSeriesModel* createModel() override;
    QSortFilterProxyModel* createProxyModel() override;
    bool weedsCurve(int points) const override;
    bool runsDownwards() const override;
};
