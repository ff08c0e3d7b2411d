#pragma once

#include <QString>

class QDataStream;
class XOSMItem;

// One web tile source of the project: a base-map server with its URL template.
class OSMData
{
public:
    OSMData();
    virtual ~OSMData();

    // The cached form (record version "1.2"); read takes the tile-source type from record version 1.1
    // on and the cache-tiles flag from 1.2 on, older records keep the defaults.
    void write(QDataStream& out) const;
    void read(QDataStream& in);

    QString m_Version = QStringLiteral("1.2");
    QString name;
    QString URL;
    QString comments;
    int minZoomLevel = 0;
    int maxZoomLevel = 18;
    int Layer = 1200;
    int Opacity = 100;
    int DefaultOn = 0;
    int Selected = 0;               // shown: set by the base-map folder
    QString uid;
    int OSMTypeID = 1;
    bool CacheMap = true;
    XOSMItem* Item = nullptr;       // the base-map item showing it; never cached
};
