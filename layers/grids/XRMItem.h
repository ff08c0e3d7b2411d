#pragma once

#include "layers/grids/XGridLayerItem.h"

#include <QDate>

class QDataStream;
class VRM;
class XRMFolder;
class ZRM;

// The tree item of one gridded-map layer (type 117) in the "Raster Maps" folder. It owns the data
// object, the visual and the dock tables, downloads a new layer, restores a saved one, draws one
// legend row per value class, takes picked cells, zooms to the layer, exports its values and
// follows the View menu's date window. m_Created is set only once the layer was built.
class XRMItem : public XGridLayerItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 117;

    // A new layer: named "<grid type> #n", downloaded and aggregated over the View menu's window.
    XRMItem(XRMFolder* folder, ZRM* data, const QString& name);
    // A layer read from a project stream positioned after its type strings; built only when the
    // project still has its grid type.
    XRMItem(XRMFolder* folder, QDataStream& in, const QString& name);
    ~XRMItem() override;

    void setVisible(bool shown) override;
    // The layer's stored time steps leave the project file.
    void cleanupData() override;
    int type() const override;
    void OnClicked() override;
    void removeFromMap(bool render) override;

    // "<grid type> #n" with the smallest n from 1 that no item of the folder has as caption.
    static QString uniqueName(XRMFolder* folder, int gridTypeID);

    XRMFolder* m_Folder = nullptr;
    ZRM* m_RMData = nullptr;       // owned; also m_Data
    VRM* m_RMVisual = nullptr;     // owned; also m_Visual

public slots:
    void ZoomTo() override;
    void ExportData() override;
    void ViewMenuDateChanged(QDate start, QDate end) override;

protected:
    using VisualFactory = VRM* (*)(XRMItem*, ZRM*);
    struct BareItem {};
    // The tree node alone (the project marked modified); a family's constructor goes on with
    // createLayer or restoreLayer and its own data object and visual.
    XRMItem(XRMFolder* folder, const QString& name, BareItem);
    // A new layer of the data object: named, downloaded, aggregated, classed and drawn; without
    // data nothing, after a failed download the warning and no visual built.
    void createLayer(XRMFolder* folder, ZRM* data, VisualFactory makeVisual);
    // The data object read from the stream and aggregated; built when the project has its type
    // (an imported grid, type -1, needs none).
    void restoreLayer(XRMFolder* folder, ZRM* data, QDataStream& in, const QString& name,
                      VisualFactory makeVisual);
    // The item's data object, owned from now on.
    void attach(XRMFolder* folder, ZRM* data);
    // A layer whose data arrived: aggregated over the View menu's window, classed, drawn, checked
    // and given its tables; m_Created only when the visual was built.
    void buildNewLayer(VisualFactory makeVisual);
    void createTables() override;
    // The active classification.
    const ClassificationParameters* legendClasses() override;
    // In the grid's display unit.
    double legendValue(double value) override;
    XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) override;
};
