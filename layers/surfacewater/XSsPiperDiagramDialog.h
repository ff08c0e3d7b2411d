#pragma once

#include "layers/chemistry/CollectionPiperFrame.h"
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"

class SWStationData;
class XSWStationItem;
class ZSWStationData;

extern template class CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XSWStationItem, ZSWStationData,
    SWStationData>;

// The single-station Piper diagram of a surface-water station collection:
// the single-site dialog on the samples of one station of the collection,
// the samples' settings and the station's colour-ramp choice kept in the
// collection, and a label with the station's name.
class XSsPiperDiagramDialog
    : public CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XSWStationItem, ZSWStationData, SWStationData>
{
    Q_OBJECT
public:
    enum : int { StationCallerID = 5 };

    // Without an item, or while no station of the collection is picked, only
    // the base frame is built.
    XSsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags);

    DBPiperDiagramData* GetStationData(QString stationID);
    void SetCurrentStation(QString stationID, bool force);
    // The records of the station's retriever, every period included.
    int GetNumberOfSamples(QString stationID);

public slots:
    void StationPickedSlot(int stationID, int CallerID);

protected:
    QMap<QString, PiperSampleSetting>* sampleSettings() const override;
    int* siteColorRamp(const QString& siteKey) const override;
    XIndividualSitePiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet() const override;
};
