/*
 * Downloads one station's values of one climate data type, taking the cached block in WeatherData
 * when the server's DataUpdateTime for that pair is no later than the block. Otherwise it counts
 * the rows with remote SQL and gives SeriesDownload a SOAP page call and a decoder. Each page
 * passes through readPage, which appends records and updates the progress text. The records are
 * owned here and deleted on each clear and in the destructor.
 */
#include "service/DBCDTimeSeriesData.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>

namespace {

const QString CDSeriesCacheTable = QStringLiteral("WeatherData");
const QString CDSeriesBlockVersion = QStringLiteral("1.0");
// Blocks are written with the text "1.0" and read back accepting version 1.0.
constexpr double CDSeriesAcceptedVersion = 1.0;
constexpr int CDSeriesPageLimit = 10000;

// "Records downloaded: received/total" on the progress widget, shown or not.
void showReceived(int received, int total)
{
    if (g_AppData && g_AppData->m_ProgressBar)
        g_AppData->m_ProgressBar->setMessage(QStringLiteral("Records downloaded: %1/%2").arg(received).arg(total));
}

} // namespace

DBCDTimeSeriesData::DBCDTimeSeriesData(int stationID, int dataTypeID)
    : m_StationID(stationID), m_DataTypeID(dataTypeID)
{
    // Without app data there is no cache store.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
}

DBCDTimeSeriesData::~DBCDTimeSeriesData()
{
    clearRecords();
}

void DBCDTimeSeriesData::run()
{
    // Station 12 and data type 3 give the key name "DBCDTimeSeriesData_12_3".
    m_CacheKey = cacheKeyFor(QStringLiteral("DBCDTimeSeriesData_%1_%2").arg(m_StationID).arg(m_DataTypeID));
    getAllFields();
    emit actionEnds(m_Status);
}

void DBCDTimeSeriesData::saveToCache()
{
    saveRecords(CDSeriesCacheTable, CDSeriesBlockVersion, m_Records);
}

QDateTime DBCDTimeSeriesData::loadFromCache()
{
    return loadRecords(CDSeriesCacheTable, CDSeriesAcceptedVersion, m_Records);
}

bool DBCDTimeSeriesData::loadFromCacheIfCurrent()
{
    return loadFromCacheIfUnchangedSince(
        QStringLiteral("Use [Climate]; Select LastUpdateTime from DataUpdateTime where StationID = %1 and DataTypeID = %2")
            .arg(m_StationID)
            .arg(m_DataTypeID),
        CDSeriesCacheTable);
}

void DBCDTimeSeriesData::getAllFields()
{
    clearRecords();
    if (loadFromCacheIfCurrent()) {
        m_Status = StatusDone;
        return;
    }
    // Clearing again makes the download start empty, whatever the cache attempt left.
    clearRecords();

    bool counted = false;
    const QString count = XUtility::getScalar(
        QStringLiteral("Use Climate; select count(*) from [Data] where StationID = %1 and DataTypeID = %2;")
            .arg(m_StationID)
            .arg(m_DataTypeID),
        &counted);
    if (!counted) {
        // Caching an empty series here would pass it off as current until the server's next update.
        m_Status = StatusFailed;
        return;
    }
    // A count text that is not a number gives 0.
    const int total = count.toInt();

    ServiceCredentials credentials;
    int received = 0;
    SeriesDownload download;
    download.page = ServiceCall::page(&DataService2SoapProxy::GetClimateTimeSeriesGZip,
                                      &_ns1__GetClimateTimeSeriesGZipResponse::GetClimateTimeSeriesGZipResult,
                                      credentials, [this](_ns1__GetClimateTimeSeriesGZip& request) {
                                          request.StationID = m_StationID;
                                          request.DataTypeID = m_DataTypeID;
                                      });
    download.decode = [&](const QByteArray& page, int& added) { return readPage(page, total, received, added); };
    download.pageLimit = CDSeriesPageLimit;
    download.firstMessage = QStringLiteral("Downloading data...");
    download.secondMessage = QStringLiteral("Station ID %1:").arg(m_StationID);
    // Pending events other than user input are handled once the progress widget is set up, so it
    // is drawn before the first page.
    download.afterProgressSetUp = []() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    download.fetchPages(*this, total);
}

bool DBCDTimeSeriesData::readPage(const QByteArray& page, int total, int& received, int& added)
{
    // Data types 6 and 7 leave out the values flagged with AuxFlag 1; they still count as received,
    // so that the pages follow the server's count.
    const bool dropsFlagged = m_DataTypeID == 6 || m_DataTypeID == 7;
    ServicePageReader reader(page);
    added = 0;
    const bool whole = reader.readRecords(
        [this](ServicePageReader& in) {
            CDTimeSeriesRecord record;
            record.readPage(in, m_StationID, m_DataTypeID);
            return record;
        },
        [&](const CDTimeSeriesRecord& record) {
            // added and received count every record read, kept or dropped.
            ++added;
            ++received;
            if (!(dropsFlagged && record.AuxFlag == 1))
                m_Records.append(new CDTimeSeriesRecord(record));
            // With 250 records the message shows at 100 and 200, and once more after each page, so
            // the last count always appears.
            if (received % 100 == 0)
                showReceived(received, total);
        });
    showReceived(received, total);
    // False when the reader could not read the page whole; records read before that stay appended.
    return whole;
}

void DBCDTimeSeriesData::clearRecords()
{
    qDeleteAll(m_Records);
    m_Records.clear();
}
