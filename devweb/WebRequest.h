#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// One request that devweb received: its method, its target as sent (path
// and query), the path alone, and its headers (names in lower case).
struct WebRequest
{
    QByteArray method;
    QString target;
    QString path;
    QMap<QByteArray, QByteArray> headers;
};
