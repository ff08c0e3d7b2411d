#pragma once

#include "layers/grids/XGridLayerItem.h"

#include <QDate>

class QDataStream;
class VNDVI;
class ZNDVI;

// The tree item of one vegetation-index layer (type 118) in the "Landsat Images" folder. It owns
// the data object and the visual, retrieves a new layer, restores a saved one from the project file
// alone, builds one legend row per colour class, takes picked cells, follows the View menu's date
// window and re-runs the scene dialog for "Modify...". m_Created is set once the layer was built.
// Its menu entries and actions are in XNDVIItemMenus.cpp.
class XNDVIItem : public XGridLayerItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 118;

    // A new layer of the dialog's choices: named "Image #n", retrieved under the wait cursor,
    // aggregated over the View menu's window, classed and drawn.
    XNDVIItem(XItem* folder, ZNDVI* data, const QString& name);
    // A layer read from a project stream positioned after its first type string (the data object
    // reads its name and the other type strings); the service is asked for no values.
    XNDVIItem(XItem* folder, QDataStream& in);
    ~XNDVIItem() override;

    void setVisible(bool shown) override;
    // The layer's cache rows of its scenes leave the project file with it.
    void cleanupData() override;
    int type() const override;
    void OnClicked() override;
    void removeFromMap(bool render) override;

    XItem* m_parentFolder = nullptr;
    ZNDVI* m_ndviData = nullptr;       // owned; also m_Data
    VNDVI* m_ndviVisual = nullptr;     // owned; also m_Visual
    QString& m_currentFeatureID = m_PickedID;  // the cell last picked on this layer

public slots:
    void ZoomTo() override;
    // The scene dialog with the layer's choices; accepted, the layer is retrieved again.
    virtual void Modify();
    void ExportData() override;
    // The time-step statistics of the new window; the map is redrawn only for the time-step
    // display types, the property table always.
    void ViewMenuDateChanged(QDate start, QDate end) override;

protected:
    void createTables() override;
    // "Modify..." after "Zoom to".
    void addLayerEntries(QMenu* menu) override;
    // The current classification; a display type without one has no legend rows.
    const ClassificationParameters* legendClasses() override;
    XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) override;

private:
    void attach(XItem* folder, ZNDVI* data);
};
