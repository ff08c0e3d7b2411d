// The site records of the NWIS layer streams and their counted lists.
#include "layers/nwis/NWISSiteStream.h"

#include "app/StreamRead.h"

#include <QDataStream>

#include <algorithm>

namespace {
// The fewest bytes a stored site record takes (empty texts, colours and
// numbers): what a count read from a stream must leave room for.
constexpr quint64 NWISSiteRecordMinBytes = 140;
}

void NWISSiteStream::writeSites(QDataStream& out, const QMap<QString, NWISSite>& sites)
{
    // Sites without a number are counted out first, so the count written matches the records that
    // follow; the QMap hands them over in site-number order.
    qint32 count = 0;
    for (const NWISSite& site : sites)
        count += site.m_SiteID.isEmpty() ? 0 : 1;
    out << count;
    for (const NWISSite& site : sites) {
        if (!site.m_SiteID.isEmpty())
            writeSite(out, site);
    }
}

bool NWISSiteStream::readSites(QDataStream& in, QMap<QString, NWISSite>& sites)
{
    sites.clear();
    qint32 count = 0;
    in >> count;
    // A negative count is checked as zero and reads as an empty list; a count whose records, at
    // 140 bytes each, could not fit in what is left fails before any site is built.
    if (in.status() != QDataStream::Ok || !StreamRead::check(in, quint64(std::max(count, 0)), NWISSiteRecordMinBytes))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        NWISSite site;
        readSite(in, site);
        // One cut-short record empties the whole map, so the caller never keeps part of a list.
        if (in.status() != QDataStream::Ok) {
            sites.clear();
            return false;
        }
        // QMap::insert replaces an earlier site of the same number.
        sites.insert(site.m_SiteID, site);
    }
    return true;
}

void NWISSiteStream::writeSite(QDataStream& out, const NWISSite& site)
{
    // The leading "1.00" and the trailing empty text come back as version and spare, which
    // readSite does not use; the ints go out as qint32, the widths readSite reads.
    out << QStringLiteral("1.00") << site.m_SiteID << site.m_SiteName << site.m_Text1 << site.m_Text2
        << site.m_Text3 << site.m_Text4 << qint32(site.m_GWLCurveShown) << site.m_GWLCurveColor
        << site.m_GWLSymbolColor << qint32(site.m_GWLSymbol) << qint32(site.m_FlowCurveShown)
        << site.m_FlowCurveColor << site.m_FlowSymbolColor << qint32(site.m_FlowSymbol) << site.m_Selected
        << site.m_Displayed << qint32(site.m_LegendClass) << site.m_MapX << site.m_MapY << site.m_Latitude
        << site.m_Longitude << qint32(site.m_SpareInt) << site.m_InView << QString();
}

void NWISSiteStream::readSite(QDataStream& in, NWISSite& site)
{
    QString version;
    QString spare;
    // Numbers are read into qint32 locals and assigned afterwards, matching the widths writeSite
    // writes.
    qint32 gwlShown = 0, gwlSymbol = 0, flowShown = 0, flowSymbol = 0, legendClass = 0, spareInt = 0;
    in >> version >> site.m_SiteID >> site.m_SiteName >> site.m_Text1 >> site.m_Text2 >> site.m_Text3 >> site.m_Text4
        >> gwlShown;
    StreamRead::color(in, site.m_GWLCurveColor);
    StreamRead::color(in, site.m_GWLSymbolColor);
    in >> gwlSymbol >> flowShown;
    StreamRead::color(in, site.m_FlowCurveColor);
    StreamRead::color(in, site.m_FlowSymbolColor);
    in >> flowSymbol >> site.m_Selected >> site.m_Displayed >> legendClass >> site.m_DisplayX >> site.m_DisplayY
        >> site.m_Latitude >> site.m_Longitude >> spareInt >> site.m_InView >> spare;
    site.m_GWLCurveShown = gwlShown;
    site.m_GWLSymbol = gwlSymbol;
    site.m_FlowCurveShown = flowShown;
    site.m_FlowSymbol = flowSymbol;
    site.m_LegendClass = legendClass;
    site.m_SpareInt = spareInt;
    // The position written from m_MapX and m_MapY is read into the display position and then
    // copied here, so a site read back is drawn at its own place and not spread.
    site.m_MapX = site.m_DisplayX;
    site.m_MapY = site.m_DisplayY;
    site.m_Spread = 0.0;
}
