#pragma once

#include "framework/XObjectItem.h"

#include <QDate>
#include <QString>

class ClassificationParameters;
class QMenu;
class XClassCheckListItem;

// The tree item of a classed grid layer (the gridded maps and the vegetation index) with what those
// items do alike through the data object and the visual they own (m_Data, m_Visual): showing and
// hiding, one legend row per class, picks of cells, showing or hiding every class, and the end of
// building a new or a restored layer, and the menu. A family gives its tables, classes and legend
// rows, its own menu entries, zoom, export and date window.
class XGridLayerItem : public XObjectItem
{
    Q_OBJECT
public:
    void Show(bool render) override;
    void Hide(bool render) override;
    // "Show All Items", "Hide All Items", "Export Data", "Zoom to", the family's entries, "Remove
    // Item" and the moves, in sections.
    void contextMenu() override;
    // One row per class of the classes shown: " <lower> to <upper>" (6 significant digits, as
    // legendValue gives them) with a swatch of the lower break's colour. No classes: no rows.
    void legendPixmap() override;

    using XObjectItem::FeaturePicked;

    QString m_PickedID;     // the cell last picked on this layer

public slots:
    // The cell shown in the property table; the visual holds the application's pick.
    void FeaturePicked(const QString& recordNumber, int a) override;
    virtual void ZoomTo() = 0;
    virtual void ExportData() = 0;
    virtual void showAllItems();
    // The pick released first.
    virtual void hideAllItems();
    virtual void ViewMenuDateChanged(QDate start, QDate end) = 0;

protected:
    // The tree node alone; the project is marked modified.
    XGridLayerItem(XItem* folder, const QString& name);

    // The family's setting and property tables in the docks.
    virtual void createTables() = 0;
    // The family's menu entries after "Zoom to", each section closed by a separator; none in the base.
    virtual void addLayerEntries(QMenu* menu);
    // The classes the legend rows show; null for none.
    virtual const ClassificationParameters* legendClasses() = 0;
    // A class break as its legend row shows it; the base shows it as it is.
    virtual double legendValue(double value);
    // The family's legend row of one class.
    virtual XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) = 0;

    // A new layer whose visual was built: drawn, expanded and checked, with its tables, legend rows
    // and date signal, then drawn.
    void showNewLayer();
    // A restored layer whose visual was built: its stored check state, its tables, legend rows and
    // date signal, and its on-map legend when it was shown.
    void showRestoredLayer();
    // For the destructor: the visual taken off the map and out of the pick, the tables released,
    // the visual and the data object deleted.
    void releaseLayer();

private:
    // The tables, the legend rows (the stored expanded state kept) and the View menu's date signal.
    void finishLayer();
    // Checks or unchecks every legend row not in that state without a redraw per row; then one
    // redraw and one on-map legend update.
    void setAllClassRows(bool checked);
};
