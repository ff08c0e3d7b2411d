#pragma once

#include "layers/nwis/NWISSite.h"

#include <QMap>
#include <QString>

class QDataStream;

// The site lists of the NWIS layer streams: a count, then one record per
// site in site-number order. Sites with an empty number are not written,
// and the count says how many were. Counts read are checked against the
// bytes left before anything is read for them.
class NWISSiteStream
{
public:
    NWISSiteStream() = delete;

    static void writeSites(QDataStream& out, const QMap<QString, NWISSite>& sites);
    // The sites of a list into sites (emptied first); false, with the
    // stream failed, when the list is cut short or its count cannot fit.
    // A number read twice keeps the later record.
    static bool readSites(QDataStream& in, QMap<QString, NWISSite>& sites);

    // One site record. Reading puts the stored map position into both the
    // display and the map position and clears the spread mark.
    static void writeSite(QDataStream& out, const NWISSite& site);
    static void readSite(QDataStream& in, NWISSite& site);
};
