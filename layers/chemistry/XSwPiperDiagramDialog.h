#pragma once

#include "layers/chemistry/CollectionPiperFrame.h"
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"

class WellData;
class XStationItem;
class ZStationData;

extern template class CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XStationItem, ZStationData, WellData>;

// The single-well Piper diagram of a well collection: the single-site dialog
// on the samples of one well of the collection, the samples' settings and
// the well's colour-ramp choice kept in the collection, a label with the
// well's alias and name, and the "Symbol Color" and "Symbol" headers giving
// every row one colour or symbol.
class XSwPiperDiagramDialog
    : public CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XStationItem, ZStationData, WellData>
{
    Q_OBJECT
public:
    enum : int { WellCallerID = 2 };

    // Without an item, or while no well of the collection is picked, only
    // the base frame is built.
    XSwPiperDiagramDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);

    DBPiperDiagramData* GetWellData(QString wellID);
    void SetCurrentWell(QString wellID, bool force);
    // The records of the well's retriever, every period included.
    int GetNumberOfSamples(QString wellID);

public slots:
    void WellPickedSlot(int wellId, int CallerID);
    void ControlTableHeaderClicked(int column) override;

protected:
    QMap<QString, PiperSampleSetting>* sampleSettings() const override;
    int* siteColorRamp(const QString& siteKey) const override;
    XIndividualSitePiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet() const override;

private:
    // Asks for a symbol and gives it to every row.
    void chooseSymbolForAllRows();
};
