#pragma once

#include "service/WellData.h"
#include "service/dataRetriever.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>

// The attribute records of the wells of m_WellIDs, asked from the data service in groups of 500 ids
// (GetWellsFromIDsGZip), with their map positions, colours and lithology counts. Nothing is cached.
class DBStationsTable : public dataRetriever
{
    Q_OBJECT
public:
    DBStationsTable() = default;

    static constexpr int GroupSize = 500;

    // Fetches and emits actionEnds.
    void run() override;
    // The lithology counts, then the groups; see StationGroupFetch for the status.
    void getAllFields();

    // The SQL text that counts the lithology intervals of the wells: the ids that are whole numbers,
    // as they stand; empty when there is none.
    static QString lithologyCountSql(const QStringList& wellIDs);
    // Appends the wells of one inflated page, each completed (map position, colours, lithology count
    // from the map of well id to count). False when the page ends inside a record, which is dropped.
    static bool readPage(const QByteArray& page, const QMap<int, int>& lithologyCounts, QVector<WellData>& records);

    QStringList m_WellIDs;          // well ids as text
    QVector<WellData> m_Records;

private:
    QMap<int, int> lithologyCounts() const;
};
