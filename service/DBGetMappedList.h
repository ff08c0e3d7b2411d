#pragma once

#include "service/dataRetriever.h"

#include <QMap>
#include <QString>

// ID and name pairs of one lookup query, IDs kept as text. The application state's table-status
// list is one: it maps each server table to the text of its last change, which the cache tests of
// the retrievers read.
class DBGetMappedList : public dataRetriever
{
    Q_OBJECT
public:
    QMap<QString, QString> m_IDToName;
};
