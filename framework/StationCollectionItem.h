#pragma once

#include "framework/XSiteItem.h"

#include <QString>

// What the tree items of the station collections (wells, surface-water and
// weather stations) share in showing their layer: checking and unchecking it,
// showing and hiding it with the collection's open viewers, a click in the
// tree, taking it off the map, a pick of one of its stations, and the rest of
// restoring a stored collection. Each family says which station it picked
// last, which viewers it has open, how its props and pick leave the map and
// whether its redraws render at once.
class StationCollectionItem : public XSiteItem
{
    Q_OBJECT
public:
    using XSiteItem::XSiteItem;

    // The check is kept; the layer is shown while it and its folders are
    // checked, hidden otherwise, and then redrawn.
    void setVisible(bool visible) override;
    // A layer not yet drawn shows its open viewers, is redrawn and shows its
    // attribute table and on-map legend.
    void Show(bool render) override;
    // A drawn layer leaves the map with its pick (takeSitesOffMap) and hides
    // its open viewers, attribute table and on-map legend.
    void Hide(bool render) override;
    // Activates the layer with the station it picked last.
    void OnClicked() override;
    void removeFromMap(bool render) override;

public slots:
    // A station was picked on the map (callerId -1) or in a viewer (its
    // caller id): the collection becomes current; an id that is a positive
    // whole number becomes the layer's pick, shown in the property table, the
    // layer is redrawn and the pick announced (announcePick, then
    // PointPickedSignal).
    void FeaturePicked(const QString& siteID, int callerId) override;

protected:
    // The station picked last on this layer; empty when none.
    virtual QString lastPickedSiteID() const = 0;
    // Shows (hides) the collection's open viewers with the layer.
    virtual void setViewersVisible(bool visible) = 0;
    // Whether the layer's redraws render at once; true unless the family says not.
    virtual bool redrawRenders() const;
    // The props leave the renderer and a pick on the layer is released:
    // by default the props first, the highlight cleared with a render.
    virtual void takeSitesOffMap(bool render);
    // What the family draws beside its stations leaves the map first as the
    // layer is hidden or removed; nothing by default.
    virtual void takeSideLayersOffMap();
    // The picked station kept as the family writes its id (the id and its
    // number given); the form kept is returned.
    virtual QString keepPick(const QString& siteID, int number);
    // The family's signal of a pick.
    virtual void announcePick(int number, int callerId);
    virtual void createTables() = 0;
    // The rest of restoring a collection whose layer was built: legend rows,
    // tables, the stored expansion, the setting table's information and the
    // on-map legend when it was shown.
    void restoreTables(bool expanded);
};
