#pragma once

#include "service/EntityData.h"

#include <QColor>
#include <QString>

class QDataStream;
class WQPReplyTable;

// One Water Quality Portal monitoring location: what the station search
// tells of it, where the layer draws it, and the marks the collection, its
// visual and the viewer keep per site. Held by value; every site map is
// keyed by m_SiteID.
class NWQMCSite : public EntityData
{
public:
    // Every field at its default; the symbol is the signed-in user's
    // water-quality symbol preference.
    NWQMCSite();
    NWQMCSite(const NWQMCSite&) = default;
    NWQMCSite& operator=(const NWQMCSite&) = default;
    ~NWQMCSite() override;

    // Fills the fields of a Station/search record from the reply's current
    // record by column name: texts with their defaults, latitude and
    // longitude as numbers (0 when missing or no number), state and county
    // codes as numbers kept as decimal text ("0" when missing).
    void readStationRecord(const WQPReplyTable& reply);

    // The site block of a collection's stream: "1.00", the nine texts, the
    // two flags, position x and y, latitude, longitude, the carried
    // integer, a true flag, m_PlotOn, the two colours and the symbol.
    void write(QDataStream& out) const;
    // Reads a site block of any version; the position goes to m_X and m_Y,
    // and m_Position becomes (m_X, m_Y, 0).
    void read(QDataStream& in);

    QString m_SiteID;           // "MonitoringLocationIdentifier"
    QString m_SiteName;         // "MonitoringLocationName"
    QString m_SiteType;         // "MonitoringLocationTypeName"
    QString m_HUC;              // "HUCEightDigitCode"
    QString m_CountryCode;      // "CountryCode"
    QString m_StateCode;        // "StateCode", read as a number, kept as its decimal text
    QString m_CountyCode;       // "CountyCode", the same
    QString m_OrgID;            // "OrganizationIdentifier"
    QString m_OrgName;          // "OrganizationFormalName"
    bool m_Selected = false;    // selected on the map
    bool m_Displayed = false;   // shown on the map; only these take part in area selections
    double m_X = 0.0;           // where the site is drawn, Mercator metres (moved apart when crowded)
    double m_Y = 0.0;
    double m_Latitude = 0.0;    // "LatitudeMeasure", degrees
    double m_Longitude = 0.0;   // "LongitudeMeasure", degrees
    int m_SpareInt = 0;         // carried and stored only
    int m_PlotOn = 1;           // the site's curve is drawn in the viewer
    QColor m_Color = Qt::blue;  // working colour
    QColor m_AssignedColor;     // from the collection's palette; invalid until given
    int m_SymbolID;
    double m_Position[3] = { 0.0, 0.0, 0.0 };   // own map position x, y; the visual's mark
};
