#pragma once

#include "service/SWStationData.h"
#include "service/dataRetriever.h"

#include <QStringList>
#include <QVector>

class ns1__ArrayOfStation;

// The attribute records of the surface-water stations of m_StationIDs, asked from the data service
// in groups of 100 ids (getStationsFromIDs), with their map positions and colours. Nothing is cached.
class DBSWStationsTable : public dataRetriever
{
    Q_OBJECT
public:
    DBSWStationsTable() = default;

    static constexpr int GroupSize = 100;

    // Fetches and emits actionEnds.
    void run() override;
    // The groups; see StationGroupFetch for the status.
    void getAllFields();

    // Appends the stations of one answer, each completed (map position, colours); null elements are
    // skipped.
    static void readStations(const ns1__ArrayOfStation& stations, QVector<SWStationData>& records);

    QStringList m_StationIDs;
    QVector<SWStationData> m_Records;
};
