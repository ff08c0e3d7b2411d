// The remote statements of a Stiff pattern map and the station loaders: the
// stations of an area or of an id list, for wells or surface-water stations,
// and the sample statement of each kind (complete major-ion samples in the
// time span, non-detects replaced per the application's option).
#include "layers/chemistry/ZStiff.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/chemistry/SiteQueryRow.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/ZStationData.h"

namespace {

// Fixed notation with nine decimals keeps a coordinate out of exponent form in the statement text:
// -98.5 becomes "-98.500000000".
QString stiffCoordinate(double value)
{
    return QString::number(value, 'f', 9);
}

// Gives the inclusive longitude and latitude bounds on the given alias, joined by "and", with no
// leading or trailing "and", so callers add their own around it.
QString stiffRectangle(const QString& alias, const ZStiff& data)
{
    return QStringLiteral(" %1.Longitude >= ").arg(alias) + stiffCoordinate(data.m_MinLongitude)
        + QStringLiteral(" and %1.Longitude <= ").arg(alias) + stiffCoordinate(data.m_MaxLongitude)
        + QStringLiteral(" and %1.Latitude >= ").arg(alias) + stiffCoordinate(data.m_MinLatitude)
        + QStringLiteral(" and %1.Latitude <= ").arg(alias) + stiffCoordinate(data.m_MaxLatitude);
}

// The texts that tell the two sample statements apart.
struct StiffSampleTexts
{
    const char* tableColumns;   // the table variable's first column
    // Each text is pasted verbatim by stiffSamplesSql, so its spaces, commas and trailing "and"
    // are part of the statement.
    const char* selectColumns;
    const char* fromTables;
    const char* joins;
    const char* stationIn;
    const char* groupBy;
    const char* resultTable;
    const char* existsJoin;     // the result's sample in the existence clauses
    const char* orderBy;
    const char* finalColumns;
    const char* valueJoin;      // the result's sample in the value blocks
};

// The groundwater texts key the table variable by well and join samples to wells. The analyte list
// in joins only narrows the rows before grouping; completeness comes from the existence clauses.
const StiffSampleTexts kStiffGroundwaterTexts {
    "DECLARE @SampleIDs table (WellID int NOT NULL, SampleID int not null, SampleDate datetime not null);",
    "select s.wellid, s.sampleid, s.SampleDate ",
    "from [sample] as s, sampleresult as sr, well as w ",
    " s.sampleid = sr.sampleid and s.wellid = w.wellid and sr.AnalyteId in (1, 4, 7, 9, 21, 32, 36, 47, 49) and ",
    "w.WellID in (",
    "group by s.wellid, s.sampleid, s.sampledate ",
    "sampleresult",
    "sr.sampleid = s.sampleid",
    "order by s.wellid, s.sampledate ASC;",
    "Select S.WellID, S.SampleID, S.SampleDate, ",
    "sr.sampleID = s.sampleID",
};

// The surface-water sample id column is s.id, and results point back through swsampleid. The final
// columns read the table variable's StationID, so rows keep the same column order as the
// groundwater ones.
const StiffSampleTexts kStiffSurfaceWaterTexts {
    "DECLARE @SampleIDs table (StationID int NOT NULL, SampleID int not null, SampleDate datetime not null);",
    "select s.SwStationID, s.id, s.SampleDate ",
    "from [swsample] as s, swsampleresult as sr, swstation as sws ",
    " s.id = sr.swsampleid and s.swstationid = sws.swstationid and sr.AnalyteId in (1, 4, 7, 9, 21, 32, 36, 47, "
    "49) and ",
    "sws.SwStationID in (",
    "group by s.SwStationID, s.id, s.sampledate ",
    "swsampleresult",
    "sr.swsampleid = s.id",
    "order by s.SwStationID, s.sampledate ASC;",
    "Select S.StationID, S.SampleID, S.SampleDate, ",
    "sr.swsampleid = s.sampleID",
};

// One result column: the sample's first result of the analyte, else its
// detection limit per the non-detect option (or 0).
QString stiffValueBlock(const StiffSampleTexts& t, int analyte, const char* alias)
{
    // All three lookups share this tail, so each reads the same table and join. t.valueJoin refers
    // to alias s of the final select, which is the @SampleIDs table variable.
    const QString where = QStringLiteral(" from %1 sr where sr.AnalyteID = %2 and %3)")
                              .arg(QLatin1String(t.resultTable)).arg(analyte).arg(QLatin1String(t.valueJoin));
    const QString result = QStringLiteral("(select top 1 ConvertedResultValue") + where;
    // The result subquery appears twice, once as the test and once as the value. With no result,
    // option 0 gives the limit divided by the square root of two, option 1 half the limit, and any
    // other option 0. A limit of 2.0 yields about 1.414 or 1.0.
    return QStringLiteral("case when ") + result + QStringLiteral(" is not null then ") + result
        + QStringLiteral("     when @ND_Option = 0 then (select top 1 ConvertedDetectionLimit / 1.4142135") + where
        + QStringLiteral("     when @ND_Option = 1 then (select top 1 ConvertedDetectionLimit / 2.0") + where
        + QStringLiteral(" else 0 end as ") + QLatin1String(alias);
}

QString stiffSamplesSql(const StiffSampleTexts& t, const QString& accessCondition, const ZStiff& data)
{
    // Without application data the non-detect option falls back to 0, the square-root-of-two
    // substitution.
    const int option = g_AppData ? g_AppData->m_NonDetectOption : 0;
    const QString format = QStringLiteral("MM/dd/yyyy");
    // The end date is pushed one day later so that samples taken during the end day fall inside
    // the between range: an end of 03/15 goes out as '03/16'. Station ids are joined with commas
    // inside the in list, so an empty m_StationIDs leaves the list empty.
    QString sql = QStringLiteral("DECLARE @ND_Option INT; SET @ND_Option = %1; ").arg(option)
        + QLatin1String(t.tableColumns) + QStringLiteral("Insert into @SampleIDs ") + QLatin1String(t.selectColumns)
        + QLatin1String(t.fromTables)
        + QStringLiteral("where s.sampledate between '%1' and '%2' and ")
              .arg(data.m_StartDate.toString(format), data.m_EndDate.addDays(1).toString(format))
        + QLatin1String(t.joins) + accessCondition + QStringLiteral(" and ") + QLatin1String(t.stationIn)
        + data.m_StationIDs.join(QLatin1Char(',')) + QStringLiteral(") ") + QLatin1String(t.groupBy)
        + QStringLiteral("having  ");
    // A sample passes the having clause only when each of these nine analytes has a non-dubious
    // result that carries either a value or a detection limit. This makes the result columns of
    // the second statement complete for the major ions.
    static const int required[] = { 1, 4, 9, 7, 21, 32, 36, 47, 49 };
    for (int i = 0; i < 9; ++i) {
        sql += QStringLiteral("exists (select * from %1 as sr where sr.analyteid = %2 and %3 and sr.IsDubious != 1 "
                              "and (convertedResultValue is not null or convertedDetectionLimit is not null))")
                   .arg(QLatin1String(t.resultTable)).arg(required[i]).arg(QLatin1String(t.existsJoin));
        // The clauses are joined by "and"; the last one gets spaces so the order by text can
        // follow directly.
        sql += i < 8 ? QStringLiteral(" and ") : QStringLiteral("  ");
    }
    // The order by ends the first statement, and finalColumns starts the second, which selects
    // from the table variable.
    sql += QLatin1String(t.orderBy) + QLatin1String(t.finalColumns);
    // The three leading id and date columns plus these thirteen give the 16 fields that
    // sampleFromRow requires. Rows are read by position, so this order and that reader must change
    // together.
    static const struct {
        int analyte;
        const char* alias;
    } columns[] = { { 1, "Alkalinity" }, { 7, "Calcium" }, { 21, "Magnesium" }, { 32, "Potassium" },
        { 36, "Sodium" }, { 47, "Sulfate" }, { 49, "Chloride" }, { 9, "Carbonate" }, { 4, "Bicarbonate" },
        { 62, "Silica" }, { 65, "Fluoride" }, { 38, "TDS" }, { 25, "NO3N" } };
    // Commas go only between value blocks, never after the last one.
    for (int i = 0; i < 13; ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += stiffValueBlock(t, columns[i].analyte, columns[i].alias);
    }
    return sql + QStringLiteral(" from  @SampleIDs as s ");
}

} // namespace

QString ZStiff::groundwaterAccessCondition()
{
    return ZStationData::qualityAccessCondition();
}

QString ZStiff::surfaceWaterAccessCondition()
{
    return ZSWStationData::BuildSWQAccessCondition();
}

// Only the rectangle and the access condition filter here; the area polygon is applied to the
// returned rows in loadStations.
QString ZStiff::wellsInAreaSql() const
{
    return QStringLiteral("select distinct w.wellid, w.wellname, ws.longitude, ws.latitude from well as w, wellsite "
                          "as ws where ws.WellSiteId = w.WellSiteId and ")
        + ZStationData::accessCondition() + QStringLiteral(" and ") + stiffRectangle(QStringLiteral("ws"), *this);
}

QString ZStiff::swStationsInAreaSql() const
{
    return QStringLiteral("select distinct sws.swstationid, sws.name, sws.longitude, sws.latitude from swstation as "
                          "sws where ")
        + stiffRectangle(QStringLiteral("sws"), *this) + QStringLiteral(" and ")
        + ZSWStationData::BuildSWStationAccessCondition();
}

// There is no access condition and no rectangle here. The ids go into the text unquoted, and the
// restore path passes only whole numbers it has checked against the user's rights.
QString ZStiff::wellsByIdSql(const QStringList& ids)
{
    return QStringLiteral("select distinct w.wellid, w.wellname, ws.longitude, ws.latitude from well as w, wellsite "
                          "as ws where ws.WellSiteId = w.WellSiteId and w.wellid in ")
        + QStringLiteral(" (") + ids.join(QLatin1Char(',')) + QStringLiteral(" )");
}

// The columns come back as id, name, longitude and latitude, the order that loadStations reads.
QString ZStiff::swStationsByIdSql(const QStringList& ids)
{
    return QStringLiteral("select distinct w.swstationid, w.name, w.longitude, w.latitude from swstation as w where "
                          "w.swstationid in ")
        + QStringLiteral(" (") + ids.join(QLatin1Char(',')) + QStringLiteral(" )");
}

QString ZStiff::groundwaterSamplesSql() const
{
    return stiffSamplesSql(kStiffGroundwaterTexts, groundwaterAccessCondition(), *this);
}

QString ZStiff::surfaceWaterSamplesSql() const
{
    return stiffSamplesSql(kStiffSurfaceWaterTexts, surfaceWaterAccessCondition(), *this);
}

// Does nothing once stations are loaded, so an area query never replaces a restored station list.
void ZStiff::loadWellsInArea()
{
    if (!m_StationsLoaded)
        loadStations(wellsInAreaSql());
}

void ZStiff::loadSWStationsInArea()
{
    if (!m_StationsLoaded)
        loadStations(swStationsInAreaSql());
}

void ZStiff::loadWellsByID(const QStringList& ids)
{
    // An empty list is never sent as an empty in clause: loadStations gets an empty statement and
    // only clears the lists.
    loadStations(ids.isEmpty() ? QString() : wellsByIdSql(ids));
}

void ZStiff::loadSWStationsByID(const QStringList& ids)
{
    loadStations(ids.isEmpty() ? QString() : swStationsByIdSql(ids));
}

void ZStiff::loadStations(const QString& sql)
{
    // All three station collections are cleared first, so a failed or empty query leaves no
    // stations and still marks them loaded.
    m_StationIDs.clear();
    m_StationLocations.clear();
    m_StationNames.clear();
    const QStringList rows = sql.isEmpty() ? QStringList() : XUtility::getContent(sql, 4, true);
    for (const QString& row : rows) {
        SiteQueryRow queried;
        // Rows that the row reader rejects, given the area polygon, are dropped.
        if (!queried.read(row, m_Area))
            continue;
        bool idOk = false;
        // Non-numeric ids are skipped. The id text itself is kept in m_StationIDs, so the sample
        // statement receives it exactly as returned.
        const int id = queried.columns.at(0).toInt(&idOk);
        if (!idOk)
            continue;
        m_StationIDs.append(queried.columns.at(0));
        m_StationLocations.insert(id, ZPoint2D(queried.x, queried.y));
        m_StationNames.insert(id, queried.columns.at(1));
    }
    // This flag is set even when no row survived, so later in-area loader calls do nothing.
    m_StationsLoaded = true;
}
