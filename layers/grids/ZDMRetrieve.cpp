// The data map's download: the count of the sites of a domain and matrix in the area and span, then
// pages of at most 1000 sites, each call made once; production volumes and levels are converted into
// the map's unit system, and sites without a position, outside the area outline or in a unit the
// conversion table cannot convert are left out but counted.
#include "layers/grids/ZDM.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "app/UnitFactor.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "service/DownloadProgress.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QLocale>

#include <optional>
#include <string>

namespace {

// The record's no-data mark, used both to drop sites without a position or average and as the
// value that scaling leaves untouched.
constexpr double DataMapNoData = DataMappingRecord::NoData;

// Domain and matrix of each download of a data type: one pair, or two for the merged types 2 and 6.
QList<QPair<int, int>> dataMapRequests(int dataType)
{
    switch (dataType) {
    case ZDM::GWQuality: return {{1, 1}};
    case ZDM::SWQuality: return {{2, 1}};
    case ZDM::GWSWQuality: return {{1, 1}, {2, 1}};
    case ZDM::SoilConcentration: return {{1, 3}};
    case ZDM::SoilGasConcentration: return {{1, 4}};
    case ZDM::SWAir: return {{2, 2}};
    case ZDM::SoilGasSWAir: return {{1, 4}, {2, 2}};
    case ZDM::Production: return {{1, 5}};
    case ZDM::LevelElevation: return {{1, 6}};
    case ZDM::LevelDepth: return {{1, 7}};
    // Any other type gets an empty list, so Retrieve downloads nothing, leaves the records and the
    // loaded flag as they were, and returns false.
    default: return {};
    }
}

// A value times a factor; the no-data mark stays as it is.
double dataMapScaled(double value, double factor)
{
    return *UnitFactor::convert(value, factor, DataMapNoData);
}

QString dataMapDateTimeText(const QDateTime& time)
{
    // The C locale keeps the AM/PM marker independent of the user's locale.
    return QLocale::c().toString(time, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// The request fields the count and the pages share.
template <typename Request>
void fillDataMapRequest(Request& request, const ZDM& map, int domain, int matrixID, std::string& minDt,
                        std::string& maxDt, ServiceCredentials& credentials)
{
    request.Domain = domain;
    request.MatrixID = matrixID;
    request.AnalyteID = map.m_AnalyteID;
    request.MeasurementMethodID = map.m_MeasurementMethod;
    request.minLongitude = map.m_MinLongitude;
    request.maxLongitude = map.m_MaxLongitude;
    request.minLatitude = map.m_MinLatitude;
    request.maxLatitude = map.m_MaxLatitude;
    // The request holds pointers to the caller's strings, so minDt and maxDt must live until the
    // call returns; GetData keeps them as locals for the whole download.
    request.minDt = &minDt;
    request.maxDt = &maxDt;
    request.currentDt = nullptr;
    credentials.fill(request);
}

} // namespace

bool ZDM::Retrieve()
{
    // Only the quality types and soil concentration get a standard threshold as reference; both
    // class sets share the value.
    double reference = ClassificationParameters::NoReference;
    if (m_DataType == GWQuality || m_DataType == SWQuality || m_DataType == GWSWQuality)
        reference = XUtility::getWQStandardThreshold(m_AnalyteID, g_Preferences.WQStandardID);
    else if (m_DataType == SoilConcentration)
        reference = XUtility::getWQStandardThreshold(m_AnalyteID, g_Preferences.SoilStandardID);
    m_SpanClasses.m_ReferenceValue = reference;
    m_StepClasses.m_ReferenceValue = reference;
    // Cleared once here rather than in GetData, so the two downloads of a merged type add to one
    // list and one warning.
    m_MissingUnitPairs.clear();

    const QList<QPair<int, int>> requests = dataMapRequests(m_DataType);
    bool loaded = false;
    if (requests.size() == 1) {
        // A single download sets the records and, on success, the loaded flag and any unset class
        // range.
        loaded = GetData(requests[0].first, requests[0].second);
    } else if (requests.size() == 2) {
        // GetData clears m_Records on each call, so every successful half is copied here before
        // the next call; one success is enough for loaded.
        QList<DataMappingRecord> kept;
        for (const auto& request : requests) {
            if (GetData(request.first, request.second)) {
                kept += m_Records;
                loaded = true;
            }
        }
        // GetData set the flag for each half; here it is reset and set again only for the merged
        // result.
        m_DataLoaded = false;
        if (loaded) {
            m_Records = kept;
            // Unlike the single case, the range is always taken from the merged records and the
            // step classes always copy the span classes, whatever was set before.
            setSpanRangeFromRecords();
            m_StepClasses = m_SpanClasses;
            m_DataLoaded = true;
        }
    }
    if (!m_MissingUnitPairs.isEmpty()) {
        // The pairs are joined so that the sentence reads per pair: "3 to unit 7" and "4 to unit
        // 7" give "from unit 3 to unit 7, unit 4 to unit 7".
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("The unit conversion table has no factor from unit %1. The sites measured "
                                        "in that unit were left off the map.\n")
                             .arg(m_MissingUnitPairs.join(QStringLiteral(", unit "))),
                         QMessageBox::Ok);
    }
    return loaded;
}

bool ZDM::requestDates(QString& minDt, QString& maxDt) const
{
    // The full span is the default; it is kept as it is when time steps are not shown or no
    // application data exists.
    minDt = dataMapDateTimeText(m_SpanStart);
    maxDt = dataMapDateTimeText(m_SpanEnd);
    if (!showsTimeStep() || !g_AppData)
        return true;
    const QDate windowStart = g_AppData->m_StartDate;
    const QDate windowEnd = g_AppData->m_EndDate;
    // A date window wholly before or after the span overlaps nothing: false, and GetData then
    // downloads nothing.
    if ((windowEnd.isValid() && windowEnd < m_SpanStart.date())
        || (windowStart.isValid() && windowStart > m_SpanEnd.date()))
        return false;
    // An edge moves inward only: a window edge inside the span replaces the span's edge, widened
    // to the whole day.
    if (windowStart.isValid() && windowStart >= m_SpanStart.date())
        minDt = windowStart.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 12:00:00 AM");
    if (windowEnd.isValid() && windowEnd <= m_SpanEnd.date())
        maxDt = windowEnd.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 11:59:59 PM");
    return true;
}

bool ZDM::GetData(int domain, int matrixID)
{
    // Production volumes come in acre-feet; a metric map shows cubic metres.
    std::optional<double> volumeFactor = 1.0;
    // Unit system 2 is metric; only matrix 5, production, converts volumes, and an empty factor
    // skips every site below.
    if (m_UnitSystem == 2 && matrixID == 5)
        volumeFactor = UnitFactor::between(UnitFactor::AcreFeet, UnitFactor::CubicMetres);
    const int lengthUnit = m_UnitSystem == 2 ? UnitFactor::Metres : UnitFactor::Feet;
    // Each missing pair is recorded once, however many sites hit it.
    const auto noteMissingPair = [this](int from, int to) {
        const QString pair = QStringLiteral("%1 to unit %2").arg(from).arg(to);
        if (!m_MissingUnitPairs.contains(pair))
            m_MissingUnitPairs.append(pair);
    };

    // Cleared before the date check, so a window outside the span leaves no records yet returns
    // true.
    m_Records.clear();
    QString minText;
    QString maxText;
    if (!requestDates(minText, maxText))
        return true;
    std::string minDt = minText.toStdString();
    std::string maxDt = maxText.toStdString();

    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    int count = 0;
    {
        ServiceCallScope scope(proxy);
        _ns1__GetNumberOfRecordsForDataMapping request;
        fillDataMapRequest(request, *this, domain, matrixID, minDt, maxDt, credentials);
        _ns1__GetNumberOfRecordsForDataMappingResponse response;
        if (proxy.GetNumberOfRecordsForDataMapping(&request, response) != SOAP_OK)
            return false;
        count = response.GetNumberOfRecordsForDataMappingResult;
    }
    // With a page size of 1000, a count of 2500 gives 3 pages of 1000, 1000 and 500; a count of 0
    // gives no pages.
    const int pageSize = count <= MaxPageSize ? count : MaxPageSize;
    const int pages = pageSize > 0 ? (count + pageSize - 1) / pageSize : 0;
    DownloadProgress progress(m_ShowProgress ? pages : 0, QStringLiteral("Downloading data..."), QString());

    int handled = 0;
    bool failed = false;
    // The loop runs once even for a count of 0: that page asks for 0 sites and, with handled left
    // at 0, the result is false.
    do {
        const int handledBefore = handled;
        {
            ServiceCallScope scope(proxy);
            _ns1__GetDataMap request;
            fillDataMapRequest(request, *this, domain, matrixID, minDt, maxDt, credentials);
            request.ND_USCOREOption = g_AppData ? g_AppData->m_NonDetectOption : 0;
            // handled counts every site received, skipped ones too, so the next page starts after
            // all sites already sent.
            request.startingRecord = handled;
            request.requestedChunkSize = qMin(pageSize, count - handled);
            _ns1__GetDataMapResponse response;
            if (proxy.GetDataMap(&request, response) != SOAP_OK || !response.GetDataMapResult) {
                failed = true;
                break;
            }
            for (const ns1__DataMappingRecord* site : response.GetDataMapResult->DataMappingRecord) {
                // A missing site, or more sites than counted, leaves the download unfinished.
                if (!site || handled >= count) {
                    failed = true;
                    break;
                }
                ++handled;
                if (site->latitude == DataMapNoData || site->longitude == DataMapNoData
                    || site->average == DataMapNoData)
                    continue;
                double x = 0.0;
                double y = 0.0;
                if (XUtility::geodeticToMercator(site->latitude, site->longitude, QStringLiteral("WGE"), &x, &y,
                                                 QStringLiteral("WGE"))
                    != 0)
                    continue;
                // An outline of fewer than three points is not tested.
                if (m_AreaPolygon.m_Points.size() > 2 && !XUtility::isPointInPolygon(m_AreaPolygon, ZPoint2D(x, y)))
                    continue;
                if (!volumeFactor) {
                    noteMissingPair(UnitFactor::AcreFeet, UnitFactor::CubicMetres);
                    continue;
                }
                std::optional<double> lengthFactor = 1.0;
                // Only the level matrices 6 and 7 convert lengths, and only when the site names a
                // unit; -1 keeps the factor at 1.
                if (site->LengthUnitID != -1 && (matrixID == 6 || matrixID == 7))
                    lengthFactor = UnitFactor::between(site->LengthUnitID, lengthUnit);
                if (!lengthFactor) {
                    noteMissingPair(site->LengthUnitID, lengthUnit);
                    continue;
                }
                // At most one factor differs from 1: production takes the volume factor, levels
                // the length factor. For example, on a metric production map 2 acre-feet become
                // about 2467 cubic metres.
                const double f = *volumeFactor * *lengthFactor;
                DataMappingRecord record;
                record.m_ID = site->ID;
                record.m_IDText = QString::number(site->ID);
                record.m_SiteName = site->SiteName ? QString::fromStdString(*site->SiteName) : QString();
                record.m_X = x;
                record.m_Y = y;
                record.m_Average = dataMapScaled(site->average, f);
                record.m_MinValue = dataMapScaled(site->minValue, f);
                record.m_MaxValue = dataMapScaled(site->maxValue, f);
                record.m_Latitude = site->latitude;
                record.m_Longitude = site->longitude;
                record.m_MeasurementMethod = m_MeasurementMethod;
                record.m_ValueCount = site->valueCount;
                // Perforation depths are lengths, so they take only the length factor, never the
                // volume one.
                record.m_MinPerforation = dataMapScaled(site->minPerforation, *lengthFactor);
                record.m_MaxPerforation = dataMapScaled(site->maxPerforation, *lengthFactor);
                record.m_LengthUnitID = site->LengthUnitID;
                m_Records.append(record);
            }
        }
        // A page that hands back no site while some are still to come would be asked for again
        // and again.
        if (!failed && handled == handledBefore && handled < count)
            failed = true;
        progress.step();
    } while (!failed && handled < count);

    // A failed page, or a download that saw no site at all, gives false without setting the loaded
    // flag.
    if (failed || handled == 0)
        return false;
    // A class range of 0 to 0 counts as unset and is taken from the records; a range set before is
    // kept.
    if (m_SpanClasses.m_MinValue == 0.0 && m_SpanClasses.m_MaxValue == 0.0)
        setSpanRangeFromRecords();
    if (m_StepClasses.m_ClassColors.isEmpty())
        m_StepClasses = m_SpanClasses;
    m_DataLoaded = true;
    return true;
}
