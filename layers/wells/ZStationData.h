#pragma once

#include "framework/ZObjectData.h"
#include "service/WellData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// A well collection: the data object of one wells layer.
class ZStationData : public ZObjectData
{
public:
    // A remote query: SQL text, number of columns, whether the text may be
    // sent unscrambled; answers one text per row.
    using ContentQuery = std::function<QStringList(const QString& sql, int nValues, bool allowClearCode)>;

    // The SQL condition, on the aliases ws (well site) and w (well), that
    // limits wells to those the signed-in user may see.
    static QString accessCondition();
    // The ids of the wells the signed-in user may see, asked through the
    // query; a new list that the caller owns (empty when nothing answers).
    static QList<int>* getAccessibleWellIDs(const ContentQuery& query);

    QMap<QString, WellData> m_Wells;    // well id in decimal text -> record
};
