#pragma once

#include "framework/XObjectItem.h"

#include <QDate>

class QDataStream;
class VNDVI;
class ZNDVI;

// The tree item of one vegetation-index layer (type 118) in the "Landsat Images" folder. It owns
// the data object and the visual, retrieves a new layer, restores a saved one from the project file
// alone, builds one legend row per colour class, takes picked cells, follows the View menu's date
// window and re-runs the scene dialog for "Modify...". m_Created is set once the layer was built.
// The menu and its actions are in XNDVIItemMenus.cpp.
class XNDVIItem : public XObjectItem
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
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    void OnClicked() override;
    void removeFromMap(bool render) override;
    // One row per class of the current classification: " <lower> to <upper>" with a swatch of the
    // lower break's colour. A display type without a classification has none.
    void legendPixmap() override;
    ZObjectData* data() override;


    XItem* m_parentFolder = nullptr;
    ZNDVI* m_ndviData = nullptr;       // owned; also m_Data
    VNDVI* m_ndviVisual = nullptr;     // owned; also m_Visual
    QString m_currentFeatureID;        // the cell last picked on this layer

public slots:
    void FeaturePicked(const QString& recordNumber, int a) override;
    void FeaturePicked(const QString& recordNumber);
    virtual void ZoomTo();
    // The scene dialog with the layer's choices; accepted, the layer is retrieved again.
    virtual void Modify();
    virtual void ExportData();
    virtual void showAllItems();
    virtual void hideAllItems();
    // The time-step statistics of the new window; the map is redrawn only for the time-step
    // display types, the property table always.
    virtual void ViewMenuDateChanged(QDate start, QDate end);

private:
    void attach(XItem* folder, ZNDVI* data);
    // The tables, legend rows and expanded state of a built layer, and the View menu's date signal.
    void finishLayer();
    // Checks or unchecks every legend row not in that state without a redraw per row; then one
    // redraw and one legend update.
    void setAllClassRows(bool checked);
};
