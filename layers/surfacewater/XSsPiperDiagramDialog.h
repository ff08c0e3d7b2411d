#pragma once

#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"

class XSWStationItem;
class ZSWStationData;

// The single-station Piper diagram of a surface-water station collection:
// the single-site dialog on the samples of one station of the collection,
// the samples' settings and the station's colour-ramp choice kept in the
// collection, and a label with the station's name.
class XSsPiperDiagramDialog : public XIndividualSitePiperDiagramDialog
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

    XSWStationItem* m_StationItem = nullptr;

public slots:
    void StationPickedSlot(int stationID, int CallerID);

protected:
    QString pickedSiteID() const override;
    DBPiperDiagramData* newSiteData(const QString& siteKey) const override;
    QMap<QString, PiperSampleSetting>* sampleSettings() const override;
    int* siteColorRamp(const QString& siteKey) const override;
    PiperOptions* diagramOptions() const override;
    QString dataLabelText(const QString& siteKey) const override;
    void activateItem() override;
    XIndividualSitePiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet() const override;

private:
    ZSWStationData* collection() const;
};
