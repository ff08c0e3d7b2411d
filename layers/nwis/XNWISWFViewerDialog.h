#pragma once

#include "layers/nwis/XNWISSeriesViewer.h"

// The stream-flow viewer of one NWIS station layer (see XNWISSeriesViewer):
// daily discharge in cubic feet per second or, under unit system 2, cubic
// metres per second, in the site's flow styles. It has no field
// measurements (the manual-values box is hidden), weeds only curves of more
// than 10 points, never turns its axis downwards, downloads only the sites
// added to it, and stops the layer's downloads when it is closed.
class XNWISWFViewerDialog : public XNWISSeriesViewer
{
    Q_OBJECT
public:
    XNWISWFViewerDialog(XNWISItem* item, QWidget* parent);
    ~XNWISWFViewerDialog() override;

    // "XNWISWFViewerDialogGeometry".
    static QString settingsGroup();

    // The added sites' series are requested, the sites get their rows, and
    // the chart is rescaled and replotted.
    void AddSites(QStringList siteIDs) override;

public slots:
    // The layer's downloads stop, then as every viewer closes.
    void OK_Clicked() override;

protected:
    NWISSeriesExport::Kind seriesKind() const override;
    QList<QPair<QString, QString>> parameters() const override;
    QString geometryGroup() const override;
    SiteStyle styleOf(NWISSite& site) const override;
    // "Pick a site first!"
    QString panWarning() const override;
    XNWISSeriesPlot* createPlot() override;
    NWISSeriesModel* createModel() override;
    QSortFilterProxyModel* createProxyModel() override;
    bool weedsCurve(int points) const override;
    bool runsDownwards() const override;
    // The current site's curves highlighted and drawn on top again.
    void symbolsChosen() override;
};
