#pragma once

#include "service/DBPiperDiagramData.h"

#include <QMap>
#include <QString>
#include <QWidget>

class PiperOptions;

// What a collection layer's Piper diagram (one site or many, wells or surface-water stations)
// asks of its collection: the site picked on this layer, a site's record, the diagram's options,
// the text above "Data", the new data object of a site and the item to activate. Where the
// families keep the same thing under other names, a Family table says where; Base is the
// single-site or the multi-site dialog.
template <class Base, class Item, class Collection, class Record>
class CollectionPiperFrame : public Base
{
public:
    struct Family {
        QMap<QString, Record> Collection::*records;                        // site id -> record
        QString (*key)(const QString& id);                                  // the canonical form of an id
        QString (Item::*pickedSite)() const;                                // the pick on this layer
        QString (*dataLabel)(const Collection& data, const QString& id);    // the text above "Data"
        PiperOptions Collection::*options;                                  // this diagram's options
        int siteKind;                                                       // DBPiperDiagramData's kind
    };

    Item* m_StationItem = nullptr;

protected:
    CollectionPiperFrame(QWidget* parent, Item* item, Qt::WindowFlags flags, const Family& family);

    Collection* collection() const;
    // The collection's record of the site; null when it holds none.
    Record* collectionSite(const QString& id) const;

    QString pickedSiteID() const override;
    DBPiperDiagramData* newSiteData(const QString& siteID) const override;
    PiperOptions* diagramOptions() const override;
    QString dataLabelText(const QString& siteID) const override;
    void activateItem() override;

    const Family m_Family;
};

template <class Base, class Item, class Collection, class Record>
CollectionPiperFrame<Base, Item, Collection, Record>::CollectionPiperFrame(QWidget* parent, Item* item,
    Qt::WindowFlags flags, const Family& family)
    : Base(parent, flags)
    , m_StationItem(item)
    , m_Family(family)
{
}

template <class Base, class Item, class Collection, class Record>
Collection* CollectionPiperFrame<Base, Item, Collection, Record>::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

template <class Base, class Item, class Collection, class Record>
Record* CollectionPiperFrame<Base, Item, Collection, Record>::collectionSite(const QString& id) const
{
    Collection* data = collection();
    if (!data)
        return nullptr;
    QMap<QString, Record>& records = data->*m_Family.records;
    auto it = records.find(m_Family.key(id));
    return it == records.end() ? nullptr : &it.value();
}

template <class Base, class Item, class Collection, class Record>
QString CollectionPiperFrame<Base, Item, Collection, Record>::pickedSiteID() const
{
    return collection() ? (m_StationItem->*m_Family.pickedSite)() : QString();
}

template <class Base, class Item, class Collection, class Record>
DBPiperDiagramData* CollectionPiperFrame<Base, Item, Collection, Record>::newSiteData(const QString& siteID) const
{
    // The whole ID is the site's number (0 when not numeric).
    return new DBPiperDiagramData(siteID.toInt(), m_Family.siteKind, 0);
}

template <class Base, class Item, class Collection, class Record>
PiperOptions* CollectionPiperFrame<Base, Item, Collection, Record>::diagramOptions() const
{
    return collection() ? &(collection()->*m_Family.options) : nullptr;
}

template <class Base, class Item, class Collection, class Record>
QString CollectionPiperFrame<Base, Item, Collection, Record>::dataLabelText(const QString& siteID) const
{
    return collection() ? m_Family.dataLabel(*collection(), siteID) : QString();
}

template <class Base, class Item, class Collection, class Record>
void CollectionPiperFrame<Base, Item, Collection, Record>::activateItem()
{
    if (m_StationItem)
        m_StationItem->OnClicked();
}
