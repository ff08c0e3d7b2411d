#pragma once

#include "canvas/XOverlayItem.h"

#include <QStringList>

class QDataStream;
class VView;
class XViewFolder;
class ZPolygon2D;
class ZViewData;

// A saved view in the tree: its outline on the map, its tree menu (zoom
// to, append the visible area, export, remove, move), its map menu on a
// picked vertex marker (remove the vertex or its polygon, select or
// deselect the sites of checked well and station collections inside the
// view) and its setting table. The item owns its data object and visual.
class XViewItem : public XOverlayItem
{
    Q_OBJECT
public:
    // A new view "View #n" of the visible map area.
    explicit XViewItem(XViewFolder* folder);
    // A new view of the polygon's corners.
    XViewItem(XViewFolder* folder, const ZPolygon2D& polygon);
    // A view read from a stored stream (after its type key).
    XViewItem(XViewFolder* folder, QDataStream& in);
    ~XViewItem() override;

    // Shows the outline again (redraws); takes it off the map.
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    // The menu of a picked vertex marker; the feature id is the vertex.
    void mapFeatureMenu(const QString& featureId) override;
    using XObjectItem::FeaturePicked;

    XViewFolder* m_Folder;
    ZViewData* m_ViewData = nullptr;    // owned
    VView* m_View = nullptr;            // owned
    int m_PickedVertex = -1;
    // The checked collections, refreshed when the map menu opens.
    QStringList m_WellCaptions;
    QStringList m_WellDataNames;
    QStringList m_StationCaptions;
    QStringList m_StationDataNames;

public slots:
    // The current tree item becomes this one and is activated; the feature
    // id becomes the selected feature.
    void FeaturePicked(const QString& featureId, int callerId) override;
    // Flies to the view's centre and zoom scale.
    void ZoomTo();
    void appendCurrentView();
    void exportToShapefile();
    // On the picked vertex: removes it, or the polygon part that holds it.
    void removeVertex();
    void removePart();
    // Select or deselect the sites inside the view of one chosen checked
    // collection, or of every checked collection.
    void selectSitesWithinView();
    void deselectSitesWithinView();
    void selectEverythingWithinView();
    void deselectEverythingWithinView();

private:
    // The data object and visual become the item's; the outline is built
    // and, for a new view, drawn.
    void build(ZViewData* data, bool restored);
    void refreshCollections();
    // The item of a collection's data name, in the well, surface-water
    // station, monitoring-well, NWIS well and NWIS station folders.
    static XObjectItem* collection(const QString& dataName);
    // The chosen (every) checked collection gets the view's polygon.
    void applyToChosenCollection(bool select);
    void applyToEveryCollection(bool select);
    static void redrawLayers();
};
