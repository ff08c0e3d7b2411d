#pragma once

#include "service/dataRetriever.h"

#include <QList>

// A retriever whose result is a list of records it owns: a run fetches them (getAllFields) and
// emits actionEnds with the status; the records live until the next fetch or the end of the table.
template <class Record>
class RecordTable : public dataRetriever
{
public:
    ~RecordTable() override { clearRecords(); }

    void run() override
    {
        getAllFields();
        emit actionEnds(m_Status);
    }

    // Replaces the records by those of the service (or of a cache).
    virtual void getAllFields() = 0;

    QList<Record*> m_Records;                   // owned

protected:
    void clearRecords()
    {
        qDeleteAll(m_Records);
        m_Records.clear();
    }
};
