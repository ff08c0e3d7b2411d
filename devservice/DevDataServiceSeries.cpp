// The measurement series of wells and stations: for each, a count operation and a page operation
// that sends the records, in a fixed order, as a compressed page.
#include "devservice/DevDataService.h"

#include <QDate>
#include <QStringList>

#include <memory>

#include "devservice/DevServiceContext.h"
#include "devservice/PageSnapshots.h"
#include "devservice/PageWriter.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// The largest page the service sends, whatever a request asks for.
const int kMaxPageRecords = 10000;
// Written in place of a NULL in the measured values read through doubleOr with it. Detection
// limits and riser heights use 0.0 instead.
const double kNoValue = -999999.0;

// Milliseconds since 1900-01-01 00:00, counted on the wall clock of the stored date-time
// "yyyy-MM-dd HH:mm:ss" (the program adds them to that origin in its local time). Read by hand:
// a page holds thousands of them, and the date-time classes consult the time zone for each.
double msSince1900(const QString& iso)
{
    // Anything shorter than "yyyy-MM-dd HH:mm:ss", such as an empty text or a date alone, gives 0,
    // the origin itself.
    if (iso.size() < 19)
        return 0.0;
    // The positions are fixed: year at 0, month at 5, day at 8. A non-digit part reads as 0, which
    // makes the date invalid and the result 0.
    const QDate date(iso.midRef(0, 4).toInt(), iso.midRef(5, 2).toInt(), iso.midRef(8, 2).toInt());
    if (!date.isValid())
        return 0.0;
    // Built once and shared by every call.
    static const QDate origin(1900, 1, 1);
    // Hours are read at 11, minutes at 14 and seconds at 17. They are not range-checked, and
    // anything after the 19th character, such as fractions of a second, is ignored.
    const int seconds = iso.midRef(11, 2).toInt() * 3600 + iso.midRef(14, 2).toInt() * 60 + iso.midRef(17, 2).toInt();
    // For example, "1900-01-02 00:00:01" gives (1 × 86400 + 1) × 1000 = 86401000, and dates before
    // 1900 give negative values. A double holds such millisecond counts exactly.
    return (static_cast<double>(origin.daysTo(date)) * 86400.0 + seconds) * 1000.0;
}

// A NULL goes out as the given substitute, such as -1 for a level's datum and provider, rather
// than as whatever intValue gives for it.
int intOr(const SqliteStatement& row, int column, int none)
{
    return row.isNull(column) ? none : row.intValue(column);
}

// Likewise for doubles: NULL becomes kNoValue for most measured values and 0.0 for detection
// limits and riser heights.
double doubleOr(const SqliteStatement& row, int column, double none)
{
    return row.isNull(column) ? none : row.doubleValue(column);
}

// Texts of one record joined by TAB, as the quality pages send them.
QByteArray joinedTexts(const SqliteStatement& row, std::initializer_list<int> columns)
{
    // The columns are joined in the listed order, and an empty text leaves an empty part, so "A",
    // "" and "B" give "A\t\tB".
    QStringList parts;
    for (int column : columns)
        parts.append(row.textValue(column));
    return parts.join(QLatin1Char('\t')).toUtf8();
}

// Binds the ids to ?1, ?2, ...: texts as texts, anything else as a whole number.
void bindIds(SqliteStatement& st, const QVariantList& ids)
{
    // Position i is bound to ?(i+1), so the ids must come in the order of the placeholders in the
    // series' FROM clause. Only a QString is bound as text, as the GeoTracker analyte is; every
    // other id goes as an int.
    for (int i = 0; i < ids.size(); ++i) {
        if (ids[i].userType() == QMetaType::QString)
            st.bind(i + 1, ids[i].toString());
        else
            st.bind(i + 1, ids[i].toInt());
    }
}

// The levels of all reference points of a well.
const char* const kLevelsOfWell =
    " FROM GroundwaterElevation AS g"
    " WHERE g.WellRefPointID IN (SELECT WellRefPointID FROM WellReferencePoint WHERE WellID = ?1)";

} // namespace

// Serves every count operation. It checks the account, resolves the requested database and counts
// the rows of the series' FROM clause with the same ids the page query binds, so a count and its
// pages read the same rows. Request is a template parameter because each operation has its own
// request type with UserName, Password and databaseName.
template <typename Request>
int DevDataService::countSeries(const Series& series, Request* request, const QVariantList& ids, int& count)
{
    Faults faults;
    int rc = begin(series.countOperation, faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // The requested name must resolve even for a series with its own database, which then ignores
    // it.
    const QString requested = database(request->databaseName, rc);
    if (rc)
        return rc;
    SqliteConnection db;
    // A series with a fixed database, Climate or geotracker3, reads that one; every other series
    // reads the requested one.
    if (!openDatabase(db, series.database.isEmpty() ? requested : series.database, false))
        return fault(db.lastError());
    // series.from begins with " FROM", so it joins directly, and ids fill its ?1 and ?2.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT count(*)") + series.from);
    bindIds(st, ids);
    // count(*) yields one row, so no row here means the query failed.
    if (!st.next())
        return fault(st.error());
    count = st.intValue(0);
    return SOAP_OK;
}

// Sends records from startingRecord up to startingRecord + limit of a series as a page. The whole
// answer is first encoded into a snapshot of records with their start offsets. It is kept in
// m_Context.snapshots when more pages may follow, and each page copies a slice of it.
template <typename Request>
int DevDataService::pageSeries(const Series& series, Request* request, const QVariantList& ids,
                               xsd__base64Binary*& page)
{
    Faults faults;
    int rc = begin(series.pageOperation, faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString requested = database(request->databaseName, rc);
    if (rc)
        return rc;
    QStringList logged;
    for (const QVariant& id : ids)
        logged.append(id.toString());
    // The log line is the ids, then the start and the page size, as in "42 0 10000". It is written
    // before the page is checked, so refused pages are recorded too.
    logged << QString::number(request->startingRecord) << QString::number(request->requestedChunkSize);
    m_Context.requests.append(QLatin1String(series.pageOperation), logged.join(QLatin1Char(' ')));
    // A page size of 0 passes and gives an empty page.
    if (request->startingRecord < 0 || request->requestedChunkSize < 0)
        return fault(QStringLiteral("%1: invalid page.").arg(QLatin1String(series.pageOperation)));
    // For example, a request for 25000 reads 10000, and a shortPage of 0 or more from the faults
    // can lower it further.
    int limit = qMin(request->requestedChunkSize, kMaxPageRecords);
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    // The page is cut from the series' whole answer, read once for the pages of a retrieval.
    const QString file = m_Context.catalog.filePath(series.database.isEmpty() ? requested : series.database);
    // The key holds the operation, the database file and the ids alone (the first ids.size() log
    // items), not the start or size. Every page of one retrieval therefore finds the same
    // snapshot: "GetGWLRecordsGZip", the file path and "42" on three lines.
    const QString key = QLatin1String(series.pageOperation) + QLatin1Char('\n') + file + QLatin1Char('\n')
                        + logged.mid(0, ids.size()).join(QLatin1Char(' '));
    // The lookup takes the file's current stamp together with the key.
    const QVector<quint32> stamp = PageSnapshots::stampOf({file});
    PageSnapshots::Shared whole = m_Context.snapshots.find(key, stamp);
    // On a miss, the whole series is read now.
    if (!whole) {
        SqliteConnection db;
        // The file is opened read-only by the same path that the key and stamp name.
        if (!db.open(file, SqliteConnection::ReadOnly))
            return fault(db.lastError());
        SqliteStatement st(db.handle(), QStringLiteral("SELECT ") + series.columns + series.from + series.order);
        bindIds(st, ids);
        // Built fresh on a miss; whole then points at it whether or not it is kept.
        auto answer = std::make_shared<PageSnapshots::Snapshot>();
        PageWriter writer;
        while (st.next()) {
            // The offset is taken before beginRecord, so each start marks the beginning of a
            // record's own bytes. appendRecords can then copy whole records between two starts.
            answer->recordStarts.append(writer.data().size());
            writer.beginRecord();
            // The series' writer reads columns by their position in series.columns, so the two
            // must stay in step.
            series.writeRecord(st, writer);
        }
        // On an error, nothing is kept and the page is refused.
        if (!st.error().isEmpty())
            return fault(st.error());
        answer->records = writer.data();
        // With a limit of 10000, a 30-record series asked from 0 fits one page and is not kept. A
        // series of 25000 records is kept, so the pages from 10000 and 20000 reuse it.
        whole = answer;
        // A series that this page holds whole is not asked for again.
        if (request->startingRecord > 0 || answer->recordStarts.size() > limit)
            m_Context.snapshots.keep(key, stamp, whole);
    }
    // The count may come from a snapshot kept by an earlier page of the same retrieval.
    const int count = whole->recordStarts.size();
    // A start past the end is clamped to the count and gives an empty page. Clamping first also
    // keeps first + limit from overflowing, since it is at most count + 10000.
    const int first = qMin(request->startingRecord, count);
    PageWriter writer;
    // For example, 25000 records with start 20000 and limit 10000 copy records 20000 to 24999,
    // 5000 in all.
    writer.appendRecords(whole->records, whole->recordStarts, first, qMin(count, first + limit));
    // this-> is needed in the next line because the parameter named page hides the member function
    // page.
    if (!faults.omit)
        page = this->page(writer, faults);
    return SOAP_OK;
}

namespace {

// The levels of a well, oldest first for each reference point (a well's points follow one another in
// time). This is the order of the index, so the pages of a long series are read without a sort.
DevDataService::Series levelSeries()
{
    // The parts are given in the order of the Series fields that countSeries and pageSeries read:
    // the two operation names, the selected columns, the FROM clause with ?1 for the well, the
    // order and the record writer.
    return {"GetNumberofGWLRecords", "GetGWLRecordsGZip",
            QStringLiteral("g.IsEDD, g.WellActivityID, g.AuxCode, g.IsDubious, g.GWLElevation, g.DepthToWater,"
                           " g.MeasurementDateTime, g.GroundwaterElevationID, g.DataTrackingID, g.Comments,"
                           " g.VerticalDatumID, g.AuxValue, g.DataProviderID"),
            QLatin1String(kLevelsOfWell),
            QStringLiteral(" ORDER BY g.WellRefPointID, g.MeasurementDateTime, g.GroundwaterElevationID"),
            [](const SqliteStatement& row, PageWriter& page) {
                // Thirteen fields follow in column order, with the measurement time sent as
                // milliseconds since 1900. The tracking id and comments go as UTF-8 bytes, and the
                // datum and provider go with -1 for NULL.
                page.writeInt32(row.intValue(0));
                page.writeInt32(row.intValue(1));
                page.writeInt32(row.intValue(2));
                page.writeInt32(row.intValue(3));
                // The elevation, the depth and AuxValue use doubleValue directly, so a NULL there
                // is not turned into kNoValue.
                page.writeDouble(row.doubleValue(4));
                page.writeDouble(row.doubleValue(5));
                page.writeDouble(msSince1900(row.textValue(6)));
                page.writeInt32(row.intValue(7));
                page.writeBytes(row.utf8Value(8));
                page.writeBytes(row.utf8Value(9));
                page.writeInt32(intOr(row, 10, -1));
                page.writeDouble(row.doubleValue(11));
                page.writeInt32(intOr(row, 12, -1));
            }};
}

// The production periods of a well, in the order of their start.
DevDataService::Series productionSeries()
{
    // Ordered by start and then by id, so periods with one start keep one order and page
    // boundaries do not shift between reads.
    return {"GetNumberofGWPRecords", "GetGWPRecordsGZip2",
            QStringLiteral("p.AuxCode, p.WellProductionID, p.ProductionVolume, p.StartDateTime, p.EndDateTime,"
                           " p.MeasurementMethodID, p.IsDubious, p.DataTrackingID, p.Comments, p.DataProviderID"),
            QStringLiteral(" FROM WellProduction AS p WHERE p.WellID = ?1"),
            QStringLiteral(" ORDER BY p.StartDateTime, p.WellProductionID"),
            [](const SqliteStatement& row, PageWriter& page) {
                page.writeInt32(row.intValue(0));
                page.writeInt32(row.intValue(1));
                // An unknown volume is sent as kNoValue. Start and end go as milliseconds since
                // 1900, and an end text shorter than 19 characters goes as 0.
                page.writeDouble(doubleOr(row, 2, kNoValue));
                page.writeDouble(msSince1900(row.textValue(3)));
                page.writeDouble(msSince1900(row.textValue(4)));
                page.writeInt32(row.intValue(5));
                page.writeInt32(row.intValue(6));
                page.writeInt32(row.intValue(7));
                page.writeBytes(row.utf8Value(8));
                page.writeInt32(row.intValue(9));
            }};
}

// The results of one analyte at a well, in the order of their samples.
DevDataService::Series wellQualitySeries()
{
    // Joins samples to their results, with ?1 the well and ?2 the analyte, as the wrappers bind
    // them.
    return {"GetNumberofGWQRecords", "GetGWQRecordsGZip2",
            QStringLiteral("r.SampleResultID, r.IsDubious, r.ResultQualifierID, r.ConvertedResultValue, s.SampleDepth,"
                           " s.SampleDate, r.ConvertedDetectionLimit, r.AuxCode, r.AnalysisTypeID, s.DocNo,"
                           " s.DataTrackingID, s.Comments, r.MeasurementMethodID, r.DataProviderID, r.NeedAttention"),
            QStringLiteral(" FROM Sample AS s INNER JOIN SampleResult AS r ON r.SampleID = s.SampleID"
                           " WHERE s.WellID = ?1 AND r.AnalyteID = ?2"),
            QStringLiteral(" ORDER BY s.SampleDate, r.SampleResultID"),
            [](const SqliteStatement& row, PageWriter& page) {
                // SampleResultID, IsDubious and ResultQualifierID lead as ints, then come the
                // result, the depth and the sample date as doubles.
                page.writeInt32(row.intValue(0));
                page.writeInt32(row.intValue(1));
                page.writeInt32(row.intValue(2));
                // The result and the depth fall back to kNoValue, but a missing detection limit
                // goes out as 0.0.
                page.writeDouble(doubleOr(row, 3, kNoValue));
                page.writeDouble(doubleOr(row, 4, kNoValue));
                page.writeDouble(msSince1900(row.textValue(5)));
                page.writeDouble(doubleOr(row, 6, 0.0));
                page.writeInt32(row.intValue(7));
                page.writeInt32(row.intValue(8));
                // The NeedAttention flag travels as a sixth text part, which older readers ignore.
                page.writeBytes(joinedTexts(row, {9, 10, 11, 12, 13, 14}));
            }};
}

// The flows of a station, oldest first.
DevDataService::Series flowSeries()
{
    // Only ?1, the station, is bound.
    return {"GetNumberofSWFlowRecords", "GetSWFlowRecordsGZip",
            QStringLiteral("f.FlowID, f.FlowValue, f.MeasurementDateTime, f.DataTrackingID, f.IsDubious,"
                           " f.MeasurementTypeID, f.FlowTypeID, f.DocNo, f.Comments, f.MeasuredFlowValue,"
                           " f.MeasurementUnitID"),
            QStringLiteral(" FROM Flow AS f WHERE f.SWStationID = ?1"),
            QStringLiteral(" ORDER BY f.MeasurementDateTime, f.FlowID"),
            [](const SqliteStatement& row, PageWriter& page) {
                page.writeInt32(row.intValue(0));
                // Both the flow and the measured flow fall back to kNoValue. DataTrackingID, DocNo
                // and Comments travel as separate UTF-8 fields rather than joined.
                page.writeDouble(doubleOr(row, 1, kNoValue));
                page.writeDouble(msSince1900(row.textValue(2)));
                page.writeBytes(row.utf8Value(3));
                page.writeInt32(row.intValue(4));
                page.writeInt32(row.intValue(5));
                page.writeInt32(row.intValue(6));
                page.writeBytes(row.utf8Value(7));
                page.writeBytes(row.utf8Value(8));
                page.writeDouble(doubleOr(row, 9, kNoValue));
                page.writeInt32(row.intValue(10));
            }};
}

// The results of one analyte at a station, in the order of their samples.
DevDataService::Series stationQualitySeries()
{
    // Unlike the well quality page, this one has no depth, and its text carries four parts without
    // NeedAttention; ?1 is the station and ?2 the analyte.
    return {"GetNumberofSWQRecords", "GetSWQRecordsGZip2",
            QStringLiteral("r.ID, r.IsDubious, r.ResultQualifierID, r.ConvertedResultValue, s.SampleDate,"
                           " r.ConvertedDetectionLimit, r.AuxCode, r.AnalysisTypeID, s.DocNo, s.DataTrackingID,"
                           " s.Comments, r.MeasurementMethodID"),
            QStringLiteral(" FROM SWSample AS s INNER JOIN SWSampleResult AS r ON r.SWSampleID = s.ID"
                           " WHERE s.SWStationID = ?1 AND r.AnalyteID = ?2"),
            QStringLiteral(" ORDER BY s.SampleDate, r.ID"),
            [](const SqliteStatement& row, PageWriter& page) {
                page.writeInt32(row.intValue(0));
                page.writeInt32(row.intValue(1));
                page.writeInt32(row.intValue(2));
                page.writeDouble(doubleOr(row, 3, kNoValue));
                page.writeDouble(msSince1900(row.textValue(4)));
                page.writeDouble(doubleOr(row, 5, 0.0));
                page.writeInt32(row.intValue(6));
                page.writeInt32(row.intValue(7));
                // DocNo, DataTrackingID, Comments and MeasurementMethodID go as one tab-joined
                // text.
                page.writeBytes(joinedTexts(row, {8, 9, 10, 11}));
            }};
}

} // namespace

// Each count and page pair builds the same Series, so both bind the request's ids to the same FROM
// clause in the same order.
int DevDataService::GetNumberofGWLRecords(_ns1__GetNumberofGWLRecords* request,
                                          _ns1__GetNumberofGWLRecordsResponse& response)
{
    return countSeries(levelSeries(), request, {request->wellID}, response.GetNumberofGWLRecordsResult);
}

int DevDataService::GetGWLRecordsGZip(_ns1__GetGWLRecordsGZip* request, _ns1__GetGWLRecordsGZipResponse& response)
{
    return pageSeries(levelSeries(), request, {request->wellID}, response.GetGWLRecordsGZipResult);
}

int DevDataService::GetNumberofGWPRecords(_ns1__GetNumberofGWPRecords* request,
                                          _ns1__GetNumberofGWPRecordsResponse& response)
{
    return countSeries(productionSeries(), request, {request->wellID}, response.GetNumberofGWPRecordsResult);
}

int DevDataService::GetGWPRecordsGZip2(_ns1__GetGWPRecordsGZip2* request, _ns1__GetGWPRecordsGZip2Response& response)
{
    return pageSeries(productionSeries(), request, {request->wellID}, response.GetGWPRecordsGZip2Result);
}

int DevDataService::GetNumberofGWQRecords(_ns1__GetNumberofGWQRecords* request,
                                          _ns1__GetNumberofGWQRecordsResponse& response)
{
    // The well comes first and the analyte second, matching ?1 and ?2.
    return countSeries(wellQualitySeries(), request, {request->wellID, request->analyteID},
                       response.GetNumberofGWQRecordsResult);
}

int DevDataService::GetGWQRecordsGZip2(_ns1__GetGWQRecordsGZip2* request, _ns1__GetGWQRecordsGZip2Response& response)
{
    return pageSeries(wellQualitySeries(), request, {request->wellID, request->analyteID},
                      response.GetGWQRecordsGZip2Result);
}

int DevDataService::GetNumberofSWFlowRecords(_ns1__GetNumberofSWFlowRecords* request,
                                             _ns1__GetNumberofSWFlowRecordsResponse& response)
{
    return countSeries(flowSeries(), request, {request->stationID}, response.GetNumberofSWFlowRecordsResult);
}

int DevDataService::GetSWFlowRecordsGZip(_ns1__GetSWFlowRecordsGZip* request,
                                         _ns1__GetSWFlowRecordsGZipResponse& response)
{
    return pageSeries(flowSeries(), request, {request->stationID}, response.GetSWFlowRecordsGZipResult);
}

int DevDataService::GetNumberofSWQRecords(_ns1__GetNumberofSWQRecords* request,
                                          _ns1__GetNumberofSWQRecordsResponse& response)
{
    return countSeries(stationQualitySeries(), request, {request->stationID, request->analyteID},
                       response.GetNumberofSWQRecordsResult);
}

int DevDataService::GetSWQRecordsGZip2(_ns1__GetSWQRecordsGZip2* request, _ns1__GetSWQRecordsGZip2Response& response)
{
    return pageSeries(stationQualitySeries(), request, {request->stationID, request->analyteID},
                      response.GetSWQRecordsGZip2Result);
}

namespace {

// The values of one data type at a weather station, by day.
DevDataService::Series climateSeries()
{
    // No count operation goes with this series, so its first name is empty, and it always reads
    // the Climate database. The date text is built from the year, month and day: 2021, 3 and 7
    // give "2021-03-07 00:00:00", which msSince1900 reads.
    return {"", "GetClimateTimeSeriesGZip",
            QStringLiteral("d.AuxCode, d.Value, d.MeasurementFlag, d.QualityFlag, d.AuxFlag, d.DataTrackingID,"
                           " printf('%04d-%02d-%02d 00:00:00', d.[YEAR], d.[MONTH], d.[Day])"),
            QStringLiteral(" FROM [Data] AS d WHERE d.StationID = ?1 AND d.DataTypeID = ?2"),
            QStringLiteral(" ORDER BY d.[YEAR], d.[MONTH], d.[Day]"),
            [](const SqliteStatement& row, PageWriter& page) {
                page.writeInt32(row.intValue(0));
                page.writeDouble(doubleOr(row, 1, kNoValue));
                page.writeBytes(row.utf8Value(2));
                page.writeBytes(row.utf8Value(3));
                page.writeInt32(row.intValue(4));
                page.writeInt32(row.intValue(5));
                // Here the date is the last field, after the flags and the tracking id.
                page.writeDouble(msSince1900(row.textValue(6)));
            },
            QStringLiteral("Climate")};
}

// The levels of a GeoTracker monitoring well, oldest first.
DevDataService::Series geoTrackerLevelSeries()
{
    // A page operation only, always reading geotracker3, with ?1 the well.
    return {"", "GetGeoTrackerGWLRecords4GZip",
            QStringLiteral("l.WellId, l.GSElevation, l.RiserHeight, l.DTW, l.MeasurementDate, l.SurveyDate,"
                           " l.VerticalDatum, l.WellActivity, l.DataTrackingID"),
            QStringLiteral(" FROM GWLView AS l WHERE l.WellId = ?1"),
            QStringLiteral(" ORDER BY l.MeasurementDate, l.rowid"),
            [](const SqliteStatement& row, PageWriter& page) {
                page.writeInt32(row.intValue(0));
                page.writeDouble(doubleOr(row, 1, kNoValue));
                // A missing riser height goes out as 0.0, while a missing elevation or depth to
                // water goes out as kNoValue.
                page.writeDouble(doubleOr(row, 2, 0.0));
                page.writeDouble(doubleOr(row, 3, kNoValue));
                page.writeDouble(msSince1900(row.textValue(4)));
                page.writeDouble(msSince1900(row.textValue(5)));
                page.writeBytes(row.utf8Value(6));
                page.writeBytes(row.utf8Value(7));
                page.writeInt32(row.intValue(8));
            },
            QStringLiteral("geotracker3")};
}

// The results of one analyte (spelt in any case) at a GeoTracker monitoring well, oldest first.
DevDataService::Series geoTrackerQualitySeries()
{
    // NOCASE folds only ASCII letters, so "benzene" finds "BENZENE", but letters outside ASCII
    // must match exactly.
    return {"GetNumberOfGeoTrackerGWQRecords3", "GetGeoTrackerGWQRecords3GZip",
            QStringLiteral("q.WellId, q.Analyte, q.Qualifier, q.Unit, q.AnalysisMethodCode, q.ParValue, q.SampleDate,"
                           " q.DataTrackingID"),
            QStringLiteral(" FROM GWQView AS q WHERE q.WellId = ?1 AND q.Analyte = ?2 COLLATE NOCASE"),
            QStringLiteral(" ORDER BY q.SampleDate, q.rowid"),
            [](const SqliteStatement& row, PageWriter& page) {
                // The analyte, qualifier, unit and method code travel as four separate UTF-8
                // fields.
                page.writeInt32(row.intValue(0));
                page.writeBytes(row.utf8Value(1));
                page.writeBytes(row.utf8Value(2));
                page.writeBytes(row.utf8Value(3));
                page.writeBytes(row.utf8Value(4));
                page.writeDouble(doubleOr(row, 5, kNoValue));
                page.writeDouble(msSince1900(row.textValue(6)));
                page.writeInt32(row.intValue(7));
            },
            QStringLiteral("geotracker3")};
}

// A null analyte becomes an empty QString. bindIds still binds it as text, so it matches only an
// empty analyte.
QString analyteOf(const std::string* analyte)
{
    return analyte ? QString::fromStdString(*analyte) : QString();
}

} // namespace

int DevDataService::GetClimateTimeSeriesGZip(_ns1__GetClimateTimeSeriesGZip* request,
                                             _ns1__GetClimateTimeSeriesGZipResponse& response)
{
    // StationID binds ?1 and DataTypeID binds ?2.
    return pageSeries(climateSeries(), request, {request->StationID, request->DataTypeID},
                      response.GetClimateTimeSeriesGZipResult);
}

int DevDataService::GetGeoTrackerGWLRecords4GZip(_ns1__GetGeoTrackerGWLRecords4GZip* request,
                                                 _ns1__GetGeoTrackerGWLRecords4GZipResponse& response)
{
    return pageSeries(geoTrackerLevelSeries(), request, {request->WellID},
                      response.GetGeoTrackerGWLRecords4GZipResult);
}

int DevDataService::GetNumberOfGeoTrackerGWQRecords3(_ns1__GetNumberOfGeoTrackerGWQRecords3* request,
                                                     _ns1__GetNumberOfGeoTrackerGWQRecords3Response& response)
{
    // The analyte goes in as a QString so that bindIds binds it as text.
    return countSeries(geoTrackerQualitySeries(), request, {request->WellID, analyteOf(request->Analyte)},
                       response.GetNumberOfGeoTrackerGWQRecords3Result);
}

int DevDataService::GetGeoTrackerGWQRecords3GZip(_ns1__GetGeoTrackerGWQRecords3GZip* request,
                                                 _ns1__GetGeoTrackerGWQRecords3GZipResponse& response)
{
    // It uses the same ids as the count above, so the count and the pages agree.
    return pageSeries(geoTrackerQualitySeries(), request, {request->WellID, analyteOf(request->Analyte)},
                      response.GetGeoTrackerGWQRecords3GZipResult);
}
