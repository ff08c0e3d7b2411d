#pragma once

#include <QEvent>

class ZTiledMapData;

// Posted by a tile download thread to the layer's tree item when a tile has
// arrived in the store; handled on the GUI thread.
class TransactionEndEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(65430);

    TransactionEndEvent(int tileNumber, int level, ZTiledMapData* owner)
        : QEvent(EventType)
        , m_TileNumber(tileNumber)
        , m_Level(level)
        , m_Owner(owner)
    {
    }

    int m_TileNumber;
    int m_Level;
    ZTiledMapData* m_Owner;
    bool m_Flag = false;
};
