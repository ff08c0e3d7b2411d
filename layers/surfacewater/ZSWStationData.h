#pragma once

#include "framework/ZObjectData.h"
#include "service/SWStationData.h"

#include <QList>
#include <QMap>
#include <QString>

// A surface-water station collection: the data object of one stations layer.
class ZSWStationData : public ZObjectData
{
public:
    // The SQL condition, on the alias sws (SWStation), that limits stations
    // to those the signed-in user may see.
    static QString BuildSWStationAccessCondition();
    // The ids of the stations the signed-in user may see; a new list that
    // the caller owns (empty when the query answers nothing or fails).
    static QList<int>* GetAccessibleSWStationIDs();

    QMap<QString, SWStationData> m_Stations;    // station id in decimal text -> record
};
