// The GeoTracker monitoring-well collection: defaults, the paged download of
// the wells of the area, and the selection and counts.
#include "layers/envsites/ZGTWells.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGTGWQData.h"

#include "soapDataService2SoapProxy.h"

namespace {

// One well of a GetGeoTrackerWells5GZip page, in the payload's order.
void readGTWellFields(ServicePageReader& in, GTWellRecord& well)
{
    well.m_LastUpdate = in.readText();
    well.m_WellID = in.readInt32();
    well.m_ExtraInt1 = in.readInt32();
    well.m_County = in.readText();
    well.m_GlobalID = in.readText();
    well.m_WellName = in.readText();
    well.m_Longitude = in.readDouble();
    well.m_Latitude = in.readDouble();
    well.m_WLCount = in.readInt32();
    well.m_WQCount = in.readInt32();
    well.m_ExtraInt2 = in.readInt32();
}

} // namespace

ZGTWells::ZGTWells()
    : ZEnvSiteData(QStringLiteral("1.00"), QStringLiteral("GeoTracker Wells"), QStringLiteral("GeoTracker Wells"))
{
    m_Name = QStringLiteral("Well Collection");
    // Without a current time period the period is an empty range at chart
    // time 0, as the viewers' options have it.
    if (!g_AppData || !g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID)) {
        m_PeriodStart = g_AppData ? g_AppData->m_NullDateTime : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        m_PeriodEnd = m_PeriodStart;
    }
    m_GWLOptions.m_TitleY = QStringLiteral("Groundwater Level Elevation [ft]");
    m_GWLOptions.m_SymbolSize = g_Preferences.GWLSymbolSizeID;
    m_GWQOptions.m_SymbolSize = g_Preferences.GWQSymbolSizeID;
}

ZGTWells::~ZGTWells()
{
    qDeleteAll(m_GWLData);
    qDeleteAll(m_GWQData);
}

QString ZGTWells::countQuery() const
{
    // The bounds keep every digit, so that the count and the pages see the
    // same wells.
    auto bound = [](double value) { return QString::number(value, 'g', 17); };
    return QStringLiteral("use [GeoTracker3]; SELECT count(*) from WellView4 where longitude >= ") + bound(minLongitude)
        + QStringLiteral(" and  longitude <= ") + bound(maxLongitude) + QStringLiteral(" and  latitude >= ")
        + bound(minLatitude) + QStringLiteral(" and latitude <= ") + bound(maxLatitude)
        + QStringLiteral(" and WLCount >= ") + QString::number(m_MinValueCountGWL)
        + QStringLiteral(" and WQCount >= ") + QString::number(m_MinValueCountGWQ);
}

bool ZGTWells::Retrieve()
{
    m_Wells.clear();
    const int count = XUtility::getScalarInt(countQuery());
    const bool done = downloadWells(count);
    // A count the service did not give is a failed download, whatever the
    // one page asked with it brought.
    if (count < 0)
        fetchFailed = true;
    if (done) {
        retrieved = true;
        m_StoredWells.clear();
    }
    return done;
}

bool ZGTWells::downloadWells(int count)
{
    auto fetchPage = [this](int startingRecord, int requestedChunkSize, QByteArray& payload) {
        return fetchSitePage<_ns1__GetGeoTrackerWells5GZip>(startingRecord, requestedChunkSize, payload,
            [this](DataService2SoapProxy& proxy, _ns1__GetGeoTrackerWells5GZip& request) -> xsd__base64Binary* {
                request.MinValueCountGWL = m_MinValueCountGWL;
                request.MinValueCountGWQ = m_MinValueCountGWQ;
                _ns1__GetGeoTrackerWells5GZipResponse response;
                if (proxy.GetGeoTrackerWells5GZip(&request, response) != SOAP_OK)
                    return nullptr;
                return response.GetGeoTrackerWells5GZipResult;
            });
    };
    if (count < 0) {
        // Without a count the service is still asked once, for a page of
        // that size; nothing it sends is taken.
        QByteArray payload;
        fetchPage(0, count, payload);
        return false;
    }
    GTWellRecord read;
    EnvSiteDownload download(QStringLiteral("Downloading GeoTracker Wells..."), showProgress);
    const bool done = download.run(count, fetchPage, [this, &read](ServicePageReader& in) {
        readGTWellFields(in, read);
        double x = 0.0, y = 0.0;
        if (!in.ok() || !EnvSiteDownload::placeSite(read.m_Latitude, read.m_Longitude, areaPolygon, x, y))
            return;
        // The scratch record keeps its defaults apart from the payload's
        // fields, so it goes in whole; a later record of the same id wins.
        read.m_DisplayX = read.m_MapX = x;
        read.m_DisplayY = read.m_MapY = y;
        m_Wells.insert(QString::number(read.m_WellID), read);
    });
    fetchFailed = download.failed();
    return done;
}

void ZGTWells::SetSiteSelected(const QString& wellID, bool selected)
{
    const auto well = m_Wells.find(wellID);
    if (well != m_Wells.end())
        well->m_Selected = selected;
}

bool ZGTWells::IsSiteSelected(const QString& wellID)
{
    const auto well = m_Wells.constFind(wellID);
    return well != m_Wells.constEnd() && well->m_Selected;
}

int ZGTWells::SelectedSiteCount()
{
    if (!m_Parameters.classVisible.value(0, true))
        return 0;
    int count = 0;
    for (const GTWellRecord& well : qAsConst(m_Wells))
        count += well.m_Selected ? 1 : 0;
    return count;
}

int ZGTWells::DisplayedSiteCount()
{
    return m_Parameters.classVisible.value(0, true) ? m_Wells.size() : 0;
}

int ZGTWells::wellLengthUnit(const QString& wellID) const
{
    const auto well = m_Wells.constFind(wellID);
    return well != m_Wells.constEnd() ? well->m_LengthUnit : 85;
}
