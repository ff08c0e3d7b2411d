// The NWIS layer's data object: construction, the series store and the
// selection queries of the item, the visual and the tables.
#include "layers/nwis/ZNWISData.h"

#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"

ZNWISData::ZNWISData(const QString& typeKey, int siteKind, const QString& chartTitle, const QString& chartTitleY,
    int symbolSize)
    : m_SiteKind(siteKind)
{
    m_ObjectType = typeKey;
    m_Name = typeKey;
    m_Kind = typeKey;
    m_SubKind = QString();
    m_Version = QStringLiteral("1.00");
    m_Opacity = 95.0;
    m_Pickable = true;
    m_ChartOptions.m_Title = chartTitle;
    m_ChartOptions.m_TitleX = QStringLiteral("Date");
    m_ChartOptions.m_TitleY = chartTitleY;
    m_ChartOptions.m_SymbolSize = symbolSize;
}

ZNWISData::~ZNWISData()
{
    while (!m_Series.isEmpty()) {
        const auto first = m_Series.begin();
        NWISTimeSeries* series = first.value();
        m_Series.erase(first);
        delete series;
    }
    // A reply being parsed may have let the user remove the layer: the
    // retriever then goes once the parse has been left.
    if (m_Retriever)
        m_Retriever->dispose();
}

int ZNWISData::SelectedSiteCount()
{
    int count = 0;
    for (const NWISSite& site : qAsConst(m_Sites))
        count += site.m_Selected && site.m_Displayed ? 1 : 0;
    return count;
}

QList<NWISTimeSeries*> ZNWISData::seriesOf(const QString& siteID) const
{
    QList<NWISTimeSeries*> stored;
    for (auto it = m_Series.constFind(siteID); it != m_Series.cend() && it.key() == siteID; ++it)
        stored.prepend(it.value());
    return stored;
}

int ZNWISData::DisplayedSiteCount()
{
    int count = 0;
    for (const NWISSite& site : qAsConst(m_Sites))
        count += site.m_Displayed ? 1 : 0;
    return count;
}
