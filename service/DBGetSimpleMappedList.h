#pragma once

#include "service/dataRetriever.h"

#include <QString>
#include <QStringList>

// The two columns of a query (GetMappedListGZip, sent with a second, counting query) as parallel
// lists, both simplified (ends trimmed, inner runs of white space made one blank); no maps. The cached
// block "1.0" under m_CacheKey is always tried first. Attempts go on after a stop(); the list is then
// kept but not done.
class DBGetSimpleMappedList : public dataRetriever
{
    Q_OBJECT
public:
    DBGetSimpleMappedList();

    // Fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;

    void getAllFields();

    QString m_SQL1;                     // key first, text second
    QString m_SQL2;                     // sent with it: a count query
    QStringList m_Values;               // the second column of each row
    QStringList m_Keys;                 // the first column, parallel to m_Values

private:
    void clearLists();
};
