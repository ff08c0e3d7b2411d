#pragma once

#include "framework/XObjectItem.h"
#include "layers/chemistry/ChemistryLayerItem.h"

#include <QString>

class QDataStream;
class VStiff;
class XStiffFolder;
class ZStiff;

// The tree item of one Stiff pattern map (type 119). It owns the layer's data
// object and visual, shows and hides the layer, fills the property table with
// the picked sample, removes stations, zooms to the samples, draws its tree
// icon and on-map legend (XStiffItemLegend.cpp) and exports the patterns as
// polygons (XStiffItemShapefile.cpp).
class XStiffItem : public ChemistryLayerItem<XObjectItem, ZStiff, VStiff>
{
    Q_OBJECT
public:
    static constexpr int TypeId = 119;

    // A new layer: takes the data object, names it text + " #" + n (unique
    // within the folder), loads its samples and builds the visual; unbuilt
    // (and warned of) when no sample loads.
    XStiffItem(XStiffFolder* folder, ZStiff* data, const QString& text);
    // A layer read from a project stream positioned after its type key. It is
    // kept even when its samples cannot be loaded (warnRestoreFailure).
    XStiffItem(XStiffFolder* folder, QDataStream& in, const QString& text);
    ~XStiffItem() override;

    int type() const override;
    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    void removeFromMap(bool render) override;
    void OnClicked() override;
    void contextMenu() override;
    // "Remove from Display" over a pattern whose id is a sample index.
    void mapFeatureMenu(const QString& id) override;
    void DrawOnMapLegend() override;
    // The legend can be moved but not resized.
    void CreateOnMapLegend() override;
    // The 15 x 15 tree icon in the layer's colour.
    void legendPixmap() override;

    // The index in m_Samples that a record number names, -1 for none.
    int sampleIndex(const QString& recordNumber) const;

    // The legend's scale value: meq/L of half the scale bar, two decimals.
    static QString legendScaleText(const ZStiff& data);
    // The message of a restored layer whose samples could not be loaded.
    static QString restoreFailureText(const QString& name);

    XStiffFolder* m_Folder;
    ZStiff*& m_StiffData = m_LayerData;       // owned; the same object as m_Data
    VStiff*& m_StiffVisual = m_LayerVisual;   // owned; the same object as m_Visual
    QString m_CurrentRecord;            // the sample picked last on this layer
    int m_CurrentStationID = 0;         // the station RemoveLocation removes

public slots:
    // Makes the item current; the sample becomes the pick and fills the
    // property table.
    void FeaturePicked(const QString& recordNumber, int callerID) override;
    // The key R on a picked pattern.
    void RemoveFeature(const QString& recordNumber) override;
    // Flies to all samples' stations, at least 1000 map units across.
    void ZoomToAllData();
    // The layer has no child rows: both redraw and update the legend.
    void showAllItems();
    void hideAllItems();
    // Takes m_CurrentStationID off the layer and picks the next drawn sample.
    void RemoveLocation();
    // One polygon per station as drawn at the current zoom.
    void ExportToShapefile();

private:
    void createTables() override;
    void showSample(int index);
};
