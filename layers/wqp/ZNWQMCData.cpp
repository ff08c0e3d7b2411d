// A Water Quality Portal site collection: its defaults, the site-type
// switches, the selection and counts, and the symbol shapes.
#include "layers/wqp/ZNWQMCData.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"

ZNWQMCData::ZNWQMCData()
{
    m_ObjectType = QStringLiteral("NWQMCSITE");
    m_Name = QStringLiteral("NWQMCSITE");
    m_Kind = QStringLiteral("NWQMCSITE");
    m_SubKind = QString();
    m_Version = QStringLiteral("1.00");
    m_Opacity = 95.0;
    m_Pickable = true;
    m_ChartOptions.m_Title = QStringLiteral("Water Parameter");
    m_ChartOptions.m_TitleX = QStringLiteral("Date");
    m_ChartOptions.m_TitleY = QStringLiteral("Concentration []");
    m_ChartOptions.m_SymbolSize = g_Preferences.GWQSymbolID;
    // There is one on-flag for each site type the code lists know. Without code lists the list
    // stays empty; read pads it later if types appear.
    for (int i = siteTypeCount(); i > 0; --i)
        m_SiteTypeVisible.append(true);
    // The downloader is owned here and deleted in the destructor.
    m_Retriever = new NWQMC_TimeSeriesRetriever(this);
}

ZNWQMCData::~ZNWQMCData()
{
    // The downloaded series are owned by this table, so they are deleted before it is cleared.
    qDeleteAll(m_SeriesTable);
    m_SeriesTable.clear();
    delete m_Retriever;
}

bool ZNWQMCData::Retrieve()
{
    // Always succeeds, because the sites are already in the collection.
    return true;
}

int ZNWQMCData::SelectedSiteCount()
{
    int count = 0;
    for (const NWQMCSite& site : qAsConst(m_Sites))
        count += site.m_Selected && isSiteTypeVisible(site) ? 1 : 0;
    return count;
}

int ZNWQMCData::DisplayedSiteCount()
{
    int count = 0;
    for (const NWQMCSite& site : qAsConst(m_Sites))
        count += isSiteTypeVisible(site) ? 1 : 0;
    return count;
}

bool ZNWQMCData::HasSite(const QString& siteId) const
{
    // The ID is looked up through the site container's own contains.
    return m_Sites.contains(siteId);
}

int ZNWQMCData::siteTypeIndex(const QString& siteType)
{
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    // Gives -1 when there is no application data or no code lists; otherwise it gives whatever the
    // lookup returns.
    return lookup ? lookup->siteTypeIndex(siteType) : -1;
}

int ZNWQMCData::siteTypeCount()
{
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    return lookup ? lookup->m_SiteTypes.size() : 0;
}

bool ZNWQMCData::isSiteTypeVisible(const NWQMCSite& site) const
{
    const int index = siteTypeIndex(site.m_SiteType);
    // An index of -1, or one past the end of the flag list, counts as hidden.
    return index >= 0 && index < m_SiteTypeVisible.size() && m_SiteTypeVisible.at(index);
}

QImage ZNWQMCData::symbolImage(int shape)
{
    static const char* const images[] = { ":/images/NWQMC/Triangle_Solid.png",
        ":/images/NWQMC/Triangle_Solid_Left.png", ":/images/NWQMC/Triangle_Solid_Down.png",
        ":/images/NWQMC/Triangle_Solid_Right.png", ":/images/NWQMC/Diamond_Solid.png",
        ":/images/NWQMC/Rectangle_Solid.png", ":/images/NWQMC/Pentagon_Solid.png",
        ":/images/NWQMC/Hexagon_Solid.png", ":/images/NWQMC/Circle_Solid.png", ":/images/NWQMC/Star_Solid.png" };
    // The shape must index the table. Any other value, for example -1 or 10, falls back to the
    // general circle image rather than the NWQMC one.
    const bool known = shape >= 0 && shape < int(sizeof(images) / sizeof(images[0]));
    return QImage(QLatin1String(known ? images[shape] : ":/images/Circle_Solid.png"));
}
