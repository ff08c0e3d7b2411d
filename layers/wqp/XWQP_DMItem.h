#pragma once

#include "layers/grids/XDataMapItem.h"

class QDataStream;
class VWQP_DM;
class XFolder;
class XWQP_DMFolder;
class ZWQP_DM;

// The tree item of one Water Quality Portal data map (type 134) in the
// "Scatter Maps" folder. It owns the data object, the visual and the dock
// tables; a new map downloads its results, a restored one only reads them
// from the project. One legend row per value class switches the class on
// the map. Zoom, the shapefile export and the legend rows are in
// XWQP_DMItemMenus.cpp. m_Created is set only once the map was built.
class XWQP_DMItem : public XDataMapItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 134;

    // A new map: named "<analyte> #n", downloaded; without data a warning
    // and not built.
    XWQP_DMItem(XWQP_DMFolder* folder, ZWQP_DM* data, const QString& text);
    // A map read from a project stream positioned after its first type
    // string, without a download.
    XWQP_DMItem(XWQP_DMFolder* folder, QDataStream& in, const QString& text);
    ~XWQP_DMItem() override;

    int type() const override;

    XWQP_DMFolder* m_Folder = nullptr;
    ZWQP_DM* m_WQPData = nullptr;       // owned; also m_Data
    VWQP_DM* m_WQPVisual = nullptr;     // owned; also m_Visual

public slots:
    void ZoomToAllDMs() override;
    void ExportToShapefile() override;

protected:
    // The legend rows show the classification's intervals.
    const ClassificationParameters* legendClasses() override;
    XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) override;

private:
    void attach(XWQP_DMFolder* folder, ZWQP_DM* data);
    // The visual, built; true when it was.
    bool buildVisual();
    void createTables(QWidget* settingDock, QWidget* propertyDock) override;
};
