#pragma once

#include <QString>

// The demo data of devweb, written into a folder that the server then
// serves from: the tile sets with their colours ("tiles/sets.txt"), the
// USGS sites in and around the demo valley ("nwis/sites.txt"), the Water
// Quality Portal's code lists, sites and results ("portal/", PortalDemoData)
// and the empty control folder of the fault files. The data are the same on every
// run; later route families add theirs here.
class WebDemoData
{
public:
    explicit WebDemoData(const QString& folder);

    // False, with the reason, when a file cannot be written.
    bool write(QString& error) const;

private:
    bool writeTileSets(QString& error) const;
    bool writeNWISSites(QString& error) const;

    QString m_Folder;
};
