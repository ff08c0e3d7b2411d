#pragma once

#include "layers/grids/XDataMapItem.h"

#include <QDate>

class QDataStream;
class VDM;
class XDMFolder;
class ZDM;

// The tree item of one data map (type 116) in the "Scatter Maps" folder. It owns the data object,
// the visual and the dock tables, downloads a new map, restores a saved one (downloading it
// again), draws one legend row per value class, takes picked sites, opens the attribute table,
// zooms to the sites, exports them and follows the View menu's date window. m_Created is set only
// once the map was built.
class XDMItem : public XDataMapItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 116;

    // A new map: named "<what is mapped> #n", downloaded; production maps get their own symbol.
    XDMItem(XDMFolder* folder, ZDM* data, const QString& text);
    // A map read from a project stream positioned after its first type string, downloaded again;
    // not built (and without a message) when the download fails.
    XDMItem(XDMFolder* folder, QDataStream& in, const QString& text);
    ~XDMItem() override;

    int type() const override;

    // The legend text of the class between two breaks: below or at 0 a break of a quality, soil or
    // soil-gas map is "ND".
    static QString classLabel(int dataType, double lower, double upper);

    XDMFolder* m_Folder = nullptr;
    ZDM* m_DMData = nullptr;       // owned; also m_Data
    VDM* m_DMVisual = nullptr;     // owned; also m_Visual

    using XDataMapItem::FeaturePicked;

public slots:
    // The shared pick, then announced.
    void FeaturePicked(const QString& recordNumber, int a) override;
    void ZoomToAllDMs() override;
    void ExportToShapefile() override;
    virtual void OpenAttributeTableSlot();
    virtual void ViewMenuDateChanged(QDate start, QDate end);

protected:
    // The legend rows show the classification in use, with the class texts of classLabel.
    const ClassificationParameters* legendClasses() override;
    QString legendText(double lower, double upper) override;
    XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) override;
    // "Open Attribute Table", while the map is shown.
    void addAttributeTableEntry(QMenu* menu, bool shown) override;
    bool zoomNeedsShownMap() const override;

private:
    void attach(XDMFolder* folder, ZDM* data);
    // The visual of a downloaded map; true when it was built.
    bool buildVisual();
    void createTables(QWidget* settingDock, QWidget* propertyDock) override;
    // The tables and legend rows of a built map, then the View menu's date signal.
    void finishMap();
};
