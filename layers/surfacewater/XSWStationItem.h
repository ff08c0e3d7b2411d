#pragma once

#include "framework/XObjectItem.h"

#include <QString>

class QDataStream;
class VSWStation;
class XSWStationFolder;
class ZSWStationData;

// The tree item of a surface-water station collection (type 128). It owns the collection, its
// map visual and its setting and property tables, makes one legend row per station type or
// station group present under itself, and takes the picks of its stations from the map and from
// viewers: it fills the property table and tells whoever listens which station was picked.
class XSWStationItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 128;

    // A new collection: takes the data object, names it uniquely within the folder and, when it
    // has station ids, loads the stations and the flow network and builds the layer (m_Created
    // tells whether it did).
    XSWStationItem(XSWStationFolder* parent, ZSWStationData* data, const QString& caption);
    // A collection read from a project stream positioned after its type key.
    XSWStationItem(XSWStationFolder* parent, QDataStream& in, const QString& caption);
    ~XSWStationItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;
    void removeFromMap(bool render) override;
    // Rebuilds the legend rows of the current classification.
    void legendPixmap() override;

    XSWStationFolder* m_Folder;
    ZSWStationData* m_CollectionData = nullptr;   // owned; the same object as m_Data
    VSWStation* m_CollectionVisual = nullptr;     // owned; the same object as m_Visual
    QString m_CurrentSWStationID;   // the station the station menu and the map keys act on
    QString m_PickedSWStationID;    // the station picked last on this layer; empty when none

    using XObjectItem::FeaturePicked;

public slots:
    // A station was picked on the map (callerId -1) or in a viewer (its caller id). An id that is
    // no positive whole number only makes the collection current.
    void FeaturePicked(const QString& stationID, int callerId) override;

signals:
    void FeaturePickedSignal(int iSWStationID, int CallerID);

private:
    // The visual, its build, and the props on the map while the item is effectively visible;
    // false when the visual does not build.
    bool buildVisual();
    void createTables();
};
