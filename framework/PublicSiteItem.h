#pragma once

#include "framework/XSiteItem.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDataStream;
class QWidget;
class XFolder;

// What the items of the public-site collections (the USGS wells and stations
// and the Water Quality Portal sites) share: building a new layer from an
// accepted site search and restoring a stored one, showing and hiding it
// with its open series viewer, a click in the tree, and a pick of one of its
// sites. Each family says how its visual and tables are made, how its
// property table shows a site and which window its viewer is.
class PublicSiteItem : public XSiteItem
{
    Q_OBJECT
public:
    void Show(bool render) override;
    void Hide(bool render) override;
    void OnClicked() override;
    void removeFromMap(bool render) override;

    XFolder* m_Folder;                  // the folder that holds the item
    QString m_PickedSiteID;             // the site last picked on this layer; empty when none
    double m_SearchCircleSeconds[2] = { 1.0, 3.0 };     // fade-in and fade-out of the radius circle

    using XObjectItem::FeaturePicked;

signals:
    void FeaturePickedSignal(QString siteid, int CallerID);

public slots:
    // A site of this layer was picked on the map or in a table: the property
    // table shows it, the layer is redrawn (fanning the crowd round it) and
    // the pick is announced. An empty id only activates.
    void FeaturePicked(const QString& siteID, int CallerID) override;
    // Every legend row switched on (off, with the pick released), as clicks would.
    void showAllItems();
    void hideAllItems();
    // Flies to all sites (the selected displayed ones); nothing without any.
    void ZoomToAllLocations();
    void ZoomToSelectedLocations();

protected:
    // Marks the project modified.
    PublicSiteItem(XFolder* folder, const QString& name);

    // The rest of a new layer once the family has linked its data object and
    // named it: the name made unique, checked and expanded, the visual built
    // with its tables and legend rows. warning is shown when the layer was
    // built without sites.
    void buildNewLayer(bool noSites, const QString& warning);
    // The rest of a stored layer once its data object has read the stream:
    // a damaged stream leaves the item unbuilt (the folder drops it);
    // otherwise the stored check and expansion, tables, legend rows and the
    // on-map legend come back.
    void restoreLayer(const QDataStream& in);

    // The family's visual made as m_Visual and built; true when it was.
    virtual bool buildVisual() = 0;
    // The family's setting and property tables.
    virtual void createTables() = 0;
    // The property table shows the picked site.
    virtual void showPickedSite(const QString& siteID) = 0;
    // The open series viewer; none when closed.
    virtual QWidget* viewerWindow() const = 0;
    // Checks (unchecks) every legend row without redrawing.
    virtual void checkAllRows(bool checked) = 0;
    // The layer's props leave the renderer as the layer is hidden.
    virtual void takeOffMap(bool render);
    // The end of "Modify..." once the site dialog was accepted, under the
    // wait cursor: the sites of before that kept lacks go through the
    // family's removal, then the legend, the setting table and the map are
    // redrawn.
    void finishModify(const QStringList& before, const QStringList& kept,
        const std::function<void(const QStringList&)>& removeSites);

private:
    void zoomToSites(bool selectedOnly);
};
