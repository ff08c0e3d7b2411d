#pragma once

#include "service/AnalyteGroup.h"
#include "service/dataRetriever.h"

#include <QMap>
#include <QStringList>

// The analyte groups of the current database with lookups by name and by GUID, cached once per
// database and reused while the server reports no later change of "AnalyteGroup". After a fetch the
// lists are in arrival order, after a cache load in GUID order.
class DBAnalyteGroup : public dataRetriever
{
    Q_OBJECT
public:
    DBAnalyteGroup();

    // Sets the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;

    // The current cached block, else the count (remote SQL) and pages. A count below 1 ends the fetch
    // with the containers empty and the status unchanged.
    void getAllFields();

    QStringList m_Names;                        // in arrival order
    QStringList m_GUIDs;
    QMap<QString, QString> m_NameByGUID;
    QMap<QString, QString> m_GUIDByName;        // a repeated name keeps the later GUID
    QMap<QString, AnalyteGroup> m_Groups;       // by GUID

private:
    void clearAll();
    void add(const AnalyteGroup& group);
};
