#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// One request that devweb received: its method, its target as sent (path
// and query), the path alone, and its headers (names in lower case); and
// the number of made-up records a "dense" fault asks of a listing route, and
// whether a "nozip" fault asks a zipping route for its bare table.
struct WebRequest
{
    QByteArray method;
    QString target;
    QString path;
    QMap<QByteArray, QByteArray> headers;
    int dense = 0;
    bool noZip = false;
};
