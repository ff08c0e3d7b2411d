#pragma once

#include "service/EntityData.h"

#include <QColor>
#include <QString>

// One USGS monitoring site (a well or a stream station) of an NWIS layer:
// what the site service tells of it, the styles of its curves in the two
// series viewers, and the marks the layer and its visual keep per site.
// Held by value; every site map is keyed by the site number.
class NWISSite : public EntityData
{
public:
    // Every field at its default; the two symbols are the signed-in user's
    // groundwater-level and stream-flow symbol preferences.
    NWISSite();
    NWISSite(const NWISSite&) = default;
    NWISSite& operator=(const NWISSite&) = default;
    ~NWISSite() override;

    QString m_SiteID;                   // USGS site number ("sno")
    QString m_SiteName;                 // station name ("sna")
    QString m_Text1;                    // spare texts: copied and stored only
    QString m_Text2;
    QString m_Text3;
    QString m_Text4;
    int m_GWLCurveShown = 1;            // drawn in the groundwater-level viewer
    int m_FlowCurveShown = 1;           // drawn in the stream-flow viewer
    QColor m_GWLCurveColor = Qt::blue;
    QColor m_GWLSymbolColor;            // invalid until chosen
    int m_GWLSymbol = 0;
    QColor m_FlowCurveColor = Qt::blue;
    QColor m_FlowSymbolColor;
    int m_FlowSymbol = 0;
    bool m_Selected = false;
    bool m_Displayed = false;           // shown on the map (by legend class)
    int m_LegendClass = 0;
    double m_DisplayX = 0.0;            // where the symbol is drawn, Mercator metres
    double m_DisplayY = 0.0;
    double m_Latitude = 0.0;            // WGS 84 degrees ("lat", "lng")
    double m_Longitude = 0.0;
    int m_SpareInt = 0;                 // stored; one of the label choices
    bool m_InView = true;               // inside the current view extent
    double m_MapX = 0.0;                // the site's own Mercator position ("WGE")
    double m_MapY = 0.0;
    double m_Spread = 0.0;              // 1.0 while gathered into a crowded group
};
