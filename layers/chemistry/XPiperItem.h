#pragma once

#include "framework/XObjectItem.h"

#include <QString>

class QDataStream;
class VPiper;
class XPiperFolder;
class ZPiper;

// The tree item of one Piper layer (type 120). It owns the layer's data
// object and visual, shows and hides the layer, passes picks of its sites to
// the property table and to whoever listens, zooms to its sites and exports
// them as a point shapefile.
class XPiperItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 120;

    // A new layer: takes the data object, names it base name + " #" + n
    // (unique within the folder) and builds the visual.
    XPiperItem(XPiperFolder* folder, ZPiper* data, const QString& baseName);
    // A layer read from a project stream positioned after its type key.
    XPiperItem(XPiperFolder* folder, QDataStream& in, const QString& text);
    ~XPiperItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    void OnClicked() override;

    // The map extent of the sites that pass; false when none does.
    template <typename Filter>
    bool siteExtent(Filter filter, double extent[4]) const;

    XPiperFolder* m_Folder;
    ZPiper* m_PiperData = nullptr;      // owned; the same object as m_Data
    VPiper* m_PiperVisual = nullptr;    // owned; the same object as m_Visual
    QString m_MenuSiteID;               // the site the next single-site action acts on
    QString m_PickedSiteID;             // the site picked last on this layer

public slots:
    // Makes the item current; a site id becomes the pick, is shown in the
    // property table, redrawn and passed on with the caller's id.
    void FeaturePicked(const QString& siteID, int callerID) override;
    void ZoomToAllLocations();
    void ZoomToSelectedLocations();
    // Nothing to modify on this layer.
    void Modify();
    // One point per displayed site with its id, name, type and position.
    void ExportStationsToShapefile();
    // Shows (hides) the sites of every kind, redrawing once.
    void showAllItems();
    void hideAllItems();

signals:
    void FeaturePickedSignal(QString siteid, int CallerID);

private:
    // The visual and its first build; m_Created tells the outcome.
    bool buildLayer();
    void setAllKindsShown(bool shown);
};
