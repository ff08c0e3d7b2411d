#pragma once

#include "layers/chemistry/CollectionPiperDialog.h"

class SWStationData;
class XSWStationItem;
class ZSWStationData;

extern template class CollectionPiperFrame<XPiperDiagramDialog, XSWStationItem, ZSWStationData, SWStationData>;
extern template class CollectionPiperDialog<XSWStationItem, ZSWStationData, SWStationData>;

// The multiple-station Piper diagram of a surface-water station collection:
// the multi-site dialog on the collection's selected, displayed stations,
// the samples of the other stations fetched when the plot first paints them,
// and the collection's item adding and removing rows as its selection
// changes (it repaints the plot itself).
class XMsPiperDiagramDialog : public CollectionPiperDialog<XSWStationItem, ZSWStationData, SWStationData>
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

public slots:
    void StationPickedSlot(int StationID, int CallerID);

protected:
    // The station's ID and its name.
    QStringList siteIdentity(const QString& id, const SWStationData& station) const override;
    int siteNumber(const SWStationData& station) const override;
    XPiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet(int row, const QString& siteID) override;
};
