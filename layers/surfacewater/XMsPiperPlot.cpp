// The multi-site Piper plot on a surface-water station collection's records.
#include "layers/surfacewater/XMsPiperPlot.h"

#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/SWStationData.h"

XMsPiperPlot::XMsPiperPlot(QWidget* parent, XSWStationItem* item)
    : XPiperPlot(parent, nullptr)
    , m_StationItem(item)
{
}

const PiperOptions* XMsPiperPlot::plotOptions() const
{
    // There are no options while the item or its collection data is missing.
    return m_StationItem && m_StationItem->m_CollectionData
        ? &m_StationItem->m_CollectionData->m_MultiStationPiperOptions
        : nullptr;
}

bool XMsPiperPlot::collectionEmpty() const
{
    return !m_StationItem || !m_StationItem->m_CollectionData || m_StationItem->m_CollectionData->m_Stations.isEmpty();
}

void XMsPiperPlot::eligibleSites(std::vector<Site>& sites) const
{
    // The list is cleared first, so a missing or empty collection yields no sites.
    sites.clear();
    if (collectionEmpty())
        return;
    const QMap<QString, SWStationData>& stations = m_StationItem->m_CollectionData->m_Stations;
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        // A station is a site only if it is selected, displayed and has a nonzero Piper-shown
        // value. Sites follow the map's key order, and any nonzero highlight counts as
        // highlighted.
        if (!(it->Selected && it->Displayed && it->PiperShown != 0))
            continue;
        sites.push_back(Site { it.key(), it->Name, it->PiperComment, it->PiperColor, it->PiperSymbol, 1,
            it->PiperHighlight != 0 });
    }
}

QString XMsPiperPlot::idLine(const Site& site) const
{
    // The id line holds the plain station id with no prefix or padding.
    return QStringLiteral("Station ID = ") + site.id;
}

PiperDrawing::LegendLayout XMsPiperPlot::legendLayout() const
{
    return collectionLegendLayout(QStringLiteral("Station ID"), QStringLiteral("Station Name"));
}
