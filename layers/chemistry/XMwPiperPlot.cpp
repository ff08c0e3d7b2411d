// The multi-site Piper plot on a well collection's records.
#include "layers/chemistry/XMwPiperPlot.h"

#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"

XMwPiperPlot::XMwPiperPlot(QWidget* parent, XStationItem* item)
    : XPiperPlot(parent, nullptr)
    , m_StationItem(item)
{
}

const PiperOptions* XMwPiperPlot::plotOptions() const
{
    return m_StationItem && m_StationItem->m_CollectionData ? &m_StationItem->m_CollectionData->m_MwPiperOptions
                                                            : nullptr;
}

bool XMwPiperPlot::collectionEmpty() const
{
    return !m_StationItem || !m_StationItem->m_CollectionData || m_StationItem->m_CollectionData->m_Wells.isEmpty();
}

void XMwPiperPlot::eligibleSites(std::vector<Site>& sites) const
{
    sites.clear();
    if (collectionEmpty())
        return;
    const QMap<QString, WellData>& wells = m_StationItem->m_CollectionData->m_Wells;
    for (auto it = wells.cbegin(); it != wells.cend(); ++it) {
        // A well needs all three: selected, displayed and PiperShown non-zero.
        if (!(it->Selected && it->Displayed && it->PiperShown != 0))
            continue;
        // QMap iterates in key order, so sites appear in the order of the wells' keys.
        sites.push_back(Site { it.key(), it->WellName, it->PiperComment, it->PiperColor, it->PiperSymbol, 0,
            it->PiperHighlight != 0 });
    }
}

QString XMwPiperPlot::idLine(const Site& site) const
{
    return QStringLiteral("Well ID = ") + site.id;
}

PiperDrawing::LegendLayout XMwPiperPlot::legendLayout() const
{
    // The well form names its legend columns and uses the collection positions.
    return collectionLegendLayout(QStringLiteral("Well ID"), QStringLiteral("Well Name"));
}
