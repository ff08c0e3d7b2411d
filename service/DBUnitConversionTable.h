#pragma once

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QString>

class ObjectStore;

// Conversion factors between unit ids, read with remote SQL on every project load.
class DBUnitConversionTable
{
public:
    DBUnitConversionTable();
    virtual ~DBUnitConversionTable();

    // Sets the cache key and reads the table. A successful answer replaces every factor, so that no
    // factor of an earlier database survives; a failed query keeps the factors as they were.
    virtual void getAllFields();
    // The factor stored for exactly that ordered pair; -1.0 when there is none.
    virtual double getFactor(int fromUnitID, int toUnitID) const;
    // The cached block: version "1.0", the save time and the pairs; 1900-01-01 when there is none
    // or it cannot be read whole.
    virtual QDateTime loadFromCache();
    virtual void saveToCache();

    ObjectStore* m_CacheStore = nullptr;        // not owned
    QString m_CacheKey;
    QMap<QPair<int, int>, double> m_Factors;    // (from unit, to unit) -> factor
};
