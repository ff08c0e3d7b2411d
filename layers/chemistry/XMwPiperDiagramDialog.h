#pragma once

#include "layers/chemistry/CollectionPiperDialog.h"

class WellData;
class XStationItem;
class ZStationData;

extern template class CollectionPiperFrame<XPiperDiagramDialog, XStationItem, ZStationData, WellData>;
extern template class CollectionPiperDialog<XStationItem, ZStationData, WellData>;

// The multiple-well Piper diagram of a well collection: the multi-site
// dialog on the collection's selected, displayed wells, with an alias column
// (the collection's alias source) between the well's ID and name, the
// samples of the other wells fetched when the plot first paints them, and
// the collection's item adding and removing rows as its selection changes
// (it repaints the plot itself).
class XMwPiperDiagramDialog : public CollectionPiperDialog<XStationItem, ZStationData, WellData>
{
    Q_OBJECT
public:
    enum WellColumn : int { WellIdColumn = 4, AliasColumn, WellNameColumn, WellCommentsColumn, WellColumnCount };
    enum : int { WellCallerID = 3 };

    // Without an item, or while no well of the collection is picked, only
    // the base frame is built.
    XMwPiperDiagramDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);

    // The well's row; false when the collection lacks it or a row holds it.
    // Nothing is downloaded or repainted.
    bool AddWell(QString wellID);
    // The well's row goes (with dropData its cached samples too); always true.
    bool RemoveWell(QString wellID, bool dropData);
    bool RemoveWells(QStringList wellIDs, bool dropData);
    void SetCurrentWell(QString wellID, bool force);
    // The rows follow the collection's selected, displayed wells: missing
    // ones are added at the end, others leave (samples kept); then a repaint.
    void SyncWellsWithCollection();
    // Column 5 takes the name of the collection's alias source and every
    // row its well's alias.
    void UpdateAliasColumn();
    DBPiperDiagramData* GetWellData(QString wellID);

public slots:
    void WellPickedSlot(int wellId, int CallerID);

protected:
    // The well's ID, its alias and its name.
    QStringList siteIdentity(const QString& id, const WellData& well) const override;
    int siteNumber(const WellData& well) const override;
    XPiperPlot* makePlot(QWidget* page) override;
    MajorIonExport::SiteSheet exportSheet(int row, const QString& siteID) override;
};
