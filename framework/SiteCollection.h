#pragma once

#include "app/GAppData.h"
#include "framework/XObjectItem.h"

#include <QDataStream>

// The collection a site layer's item owns (wells, stations, places): taking one over, reading a
// stored one and letting it go. The item keeps the collection in its own typed pointer beside
// m_Data, the same object, and the collection knows its item.
class SiteCollection
{
public:
    SiteCollection() = delete;

    // A new collection made over to the item.
    template <class Data>
    static void adopt(XObjectItem* item, Data*& collection, Data* data)
    {
        collection = data;
        item->m_Data = data;
        data->m_Item = item;
    }

    // A stored collection read into the item: the project counts as modified, the item owns a new
    // collection and the collection reads itself. False when the stream ended early or is damaged:
    // such a collection is no layer, the item stays unbuilt and its folder drops it.
    template <class Data>
    static bool read(XObjectItem* item, Data*& collection, QDataStream& in)
    {
        if (g_AppData)
            g_AppData->m_Modified = true;
        adopt(item, collection, new Data);
        collection->read(in);
        return in.status() == QDataStream::Ok;
    }

    // The end of the item's life: the collection forgets its item and is deleted, and the item
    // holds no collection.
    template <class Data>
    static void release(XObjectItem* item, Data*& collection)
    {
        if (collection)
            collection->m_Item = nullptr;
        delete collection;
        collection = nullptr;
        item->m_Data = nullptr;
    }
};
