#pragma once

#include "layers/grids/XClassedLayerItem.h"

#include <QDate>
#include <QString>

class QMenu;

// The tree item of a classed grid layer (the gridded maps and the vegetation index) with what those
// items do alike through the data object and the visual they own (m_Data, m_Visual): showing and
// hiding, the end of building a new or a restored layer, and the menu; the legend rows, picks of
// cells and showing or hiding every class are the classed layers'. A family gives its tables,
// classes and legend rows, its own menu entries, zoom, export and date window.
class XGridLayerItem : public XClassedLayerItem
{
    Q_OBJECT
public:
    void Hide(bool render) override;
    // "Show All Items", "Hide All Items", "Export Data", "Zoom to", the family's entries, "Remove
    // Item" and the moves, in sections.
    void contextMenu() override;

public slots:
    virtual void ZoomTo() = 0;
    virtual void ExportData() = 0;
    virtual void ViewMenuDateChanged(QDate start, QDate end) = 0;

protected:
    using XClassedLayerItem::XClassedLayerItem;

    // The family's setting and property tables in the docks.
    virtual void createTables() = 0;
    // The family's menu entries after "Zoom to", each section closed by a separator; none in the base.
    virtual void addLayerEntries(QMenu* menu);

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
};
