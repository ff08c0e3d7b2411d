#pragma once

#include "service/DBGetMappedList.h"

#include <QImage>
#include <QList>

// ID and name pairs with one map symbol each (GetMappedListwithSymbolGZip): the query's third column
// names the symbol's file on the server, whose content the service sends. IDs and names are simplified
// (ends trimmed, inner runs of white space made one blank); a symbol that does not decode keeps a null
// image at its place. A fresh fetch also maps "-1" to "Unknown" (not in the lists). The cached block
// is always tried first; it is "1.01" with the images after the lists.
class DBGetMappedListWithSymbol : public DBGetMappedList
{
    Q_OBJECT
public:
    DBGetMappedListWithSymbol();

    // Fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;

    void getAllFields();

    QList<QImage> m_Images;             // parallel to m_IDs

private:
    void clearAll();
};
