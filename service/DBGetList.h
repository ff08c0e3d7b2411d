#pragma once

#include "service/dataRetriever.h"

#include <QString>
#include <QStringList>

// The rows of a query as strings, ends trimmed, in the order the service sends them (GetList, sent
// with a second query: a count over the same rows, or "Select 1"). Never cached; run() emits nothing.
class DBGetList : public dataRetriever
{
    Q_OBJECT
public:
    DBGetList();

    // The fetch: up to three attempts 1000 ms apart; status 5 with the list, 4 with an empty list.
    void run() override;

    QString m_SQL1;
    QString m_SQL2;
    QStringList m_List;
};
