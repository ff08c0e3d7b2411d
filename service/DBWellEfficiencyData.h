#pragma once

#include "service/WellEfficiencyRecord.h"
#include "service/dataRetriever.h"

#include <QMap>

#include <vector>

// The pump and well efficiency tests of one well. Not cached; the records are not cleared before a
// fetch.
class DBWellEfficiencyData : public dataRetriever
{
    Q_OBJECT
public:
    // The second argument is not used.
    DBWellEfficiencyData(int wellID, int);

    // Fetches the tests and emits actionEnds.
    void run() override;
    void getAllFields();

    int m_WellID;
    QMap<int, int> m_RecordIndex;   // WellEfficiencyID -> position in m_Records (the later one for a repeated id)
    std::vector<WellEfficiencyRecord> m_Records;
};
