#pragma once

#include "layers/chemistry/XPiperDiagramDialog.h"

class XSWStationItem;
class ZSWStationData;

// The multiple-station Piper diagram of a surface-water station collection:
// the multi-site dialog on the collection's selected, displayed stations,
// the samples of the other stations fetched when the plot first paints them,
// and the collection's item adding and removing rows as its selection
// changes (it repaints the plot itself).
class XMsPiperDiagramDialog : public XPiperDiagramDialog
{
    Q_OBJECT
public:
    enum : int { StationCallerID = 3123, StationRampCount = 55 };

    // Without an item, or while no station of the collection is picked, only
    // the base frame is built.
    XMsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags);

    // The station's row; false when the collection lacks it or a row holds
    // it. Nothing is downloaded or repainted.
    bool AddStation(QString stationID);
    // The station's row goes (with dropData its cached samples too); always true.
    bool RemoveStation(QString stationID, bool dropData);
    bool RemoveStations(QStringList stationIDs, bool dropData);
    void SetCurrentStation(QString stationID, bool force);
    // The rows follow the collection's selected, displayed stations: missing
    // ones are added at the end, others leave (samples kept); then a repaint.
    void SyncStationsWithCollection();
    DBPiperDiagramData* GetStationData(QString stationID);

    XSWStationItem* m_StationItem = nullptr;

public slots:
    void StationPickedSlot(int StationID, int CallerID);

protected:
    QString pickedSiteID() const override;
    QStringList setupDownloads(const QString& pickedID) const override;
    QStringList listedSiteIDs() const override;
    bool siteRow(const QString& siteID, SiteRow* row) const override;
    void storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value) override;
    bool sitePosition(const QString& siteID, double* x, double* y) const override;
    PiperOptions* diagramOptions() const override;
    DBPiperDiagramData* newSiteData(const QString& siteID) const override;
    QString dataLabelText(const QString& siteID) const override;
    void activateItem() override;
    XPiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet(int row, const QString& siteID) override;

private:
    ZSWStationData* collection() const;
};
