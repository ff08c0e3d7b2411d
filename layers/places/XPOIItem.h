#pragma once

#include "framework/XObjectItem.h"
#include "layers/places/POIRecord.h"

#include <QPointer>
#include <QString>

class PlacesDialog;
class QDataStream;
class VPOI;
class XPOIFolder;
class ZPOI;

// The tree item of one place collection (type 130). It owns the collection,
// its visual, its setting and property tables and, while it is open, the
// "Places" dialog; it takes the picks of its places, adds a place where the
// user right-clicked the map, removes places and zooms to all of them.
class XPOIItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 130;

    // A new collection, named "<name> #n" uniquely within the folder.
    XPOIItem(XPOIFolder* folder, ZPOI* places, const QString& name);
    // A collection read from a project stream after its type key.
    XPOIItem(XPOIFolder* folder, QDataStream& in, const QString& name);
    ~XPOIItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;
    void removeFromMap(bool render) override;

    // Menus (XPOIItemMenus.cpp).
    void contextMenu() override;
    void mapMenu() override;
    void mapFeatureMenu(const QString& featureId) override;
    // The legend picture: the symbol and the collection's name.
    void DrawOnMapLegend() override;

    XPOIFolder* m_Folder;
    ZPOI* m_Places = nullptr;           // owned; the same object as m_Data
    VPOI* m_PlacesVisual = nullptr;     // owned; the same object as m_Visual
    QPointer<PlacesDialog> m_Dialog;    // owned while open
    QString m_CurrentPlaceID;           // index of the place last picked, chosen or named by a map menu

    using XObjectItem::FeaturePicked;

public slots:
    void ManagePlaces();
    void PlacesDialogClosed();
    void NameChanged(QString oldName, QString newName);
    // The place of that index becomes the pick, shown and highlighted.
    void PickPlace(QString id);
    void FeaturePicked(const QString& id, int callerId) override;
    // The map key R on a picked place.
    void RemoveFeature(const QString& id) override;
    // Removes the place m_CurrentPlaceID.
    void removePlace();
    void ZoomToAllPlaces();
    // A new place at the map point of the last right click.
    void AddPlaceAtCursor();
    void PropertyChanged(int index, POIRecord* place);

signals:
    void featurePickedSignal(QString id);

private:
    bool buildVisual();
    void createTables();
    // The symbol's image as the item's icon.
    void showSymbolIcon();
};
