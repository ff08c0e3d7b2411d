// The project data of the current database and project: lookup lists, project tables, the
// geocoding account and the ids of the wells and stations the user may see.
#include "app/GAppData.h"

#include "app/CacheWriteBatch.h"
#include "app/SiteAccessCondition.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <functional>
#include <vector>

namespace {

// How a lookup list is fetched: from its current cached block or the service (then saved), always
// from the service (then saved), or from the service without a key or block at all.
enum class Fetch { Cached, NoCacheRead, NeverCached };

// The tables that symbol queries read besides their own.
const QStringList SymbolFileTables = {QStringLiteral("ReferenceFile"), QStringLiteral("ReferenceFileType")};

// Shared pieces of the symbol queries of the well and station attributes.
const QString SymbolJoin =
    QStringLiteral(" where ws.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID ");
// Only fits queries that alias their own table as ws, as symbolTable and the WellSiteType step do;
// the AccessMode step uses am and writes its own order clause.
const QString ByName = QStringLiteral(" order by ws.[Name]");

// Loads the list's query and cache settings and then executes it. For NeverCached the store, key
// and tables are cleared, so no cache is used whatever the caller passed.
void fetchList(DBGetMappedList& list, ObjectStore* store, const QString& key, const QString& sql,
               const QStringList& tables, Fetch fetch)
{
    const bool cached = fetch != Fetch::NeverCached;
    list.m_SQL = sql;
    list.m_CacheStore = cached ? store : nullptr;
    list.m_CacheKey = cached ? key : QString();
    list.m_Tables = cached ? tables : QStringList();
    // The flag is false only for NoCacheRead. It stays true for NeverCached, so only the store and
    // key cleared above keep that list off the cache.
    list.execute(fetch != Fetch::NoCacheRead);
}

// Always passes the store, key and tables through and calls run, not execute, so symbol lists have
// no NoCacheRead or NeverCached form.
void fetchSymbols(DBGetMappedListWithSymbol& list, ObjectStore* store, const QString& key, const QString& sql,
                  const QStringList& tables)
{
    list.m_SQL = sql;
    list.m_CacheStore = store;
    list.m_CacheKey = key;
    list.m_Tables = tables;
    list.run();
}

// One step of the project data, in the order of the fetch: what it fills (a lookup list or a project
// table), how it is fetched, and whether it advances the progress bar.
struct ProjectDataStep {
    // Captures its target by reference. The targets are members of this object, so they outlive
    // the local steps vector that holds these functions.
    std::function<void()> fetch;
    // False only for the three siteCodes steps. 54 of the 57 steps below advance the bar.
    bool progressStep;
};

} // namespace


// Builds the whole fetch as one ordered vector of steps, then runs them inside one cache write
// batch. The key prefix and project id are taken once at the start, so m_DatabaseName and
// m_UserData must already name the current database and project. LoadGlobalData sets
// m_DatabaseName only after the project switch succeeded.
void GAppData::InitializeProjectData()
{
    // The returned flag goes back to restoreCursor at the end. No return path lies between the two
    // calls.
    bool cursorSet = XUtility::setWaitCursor();
    if (m_ProgressBar) {
        m_ProgressBar->setProgress(0, 60);
        m_ProgressBar->setMessage(QStringLiteral("Initializing Project Data"));
        m_ProgressBar->show();
    }
    // Lets the bar paint before the long blocking fetch. User input is not processed here, so no
    // click acts on half-loaded lists.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Every cached key is the database name, an underscore and the list's name. For example,
    // database Basin and list m_DBAnalyteList give Basin_m_DBAnalyteList, which keeps each
    // database's blocks apart.
    const QString prefix = QString::fromStdString(m_DatabaseName) + QLatin1Char('_');
    // A lookup list, cached under the database's name and its own; it advances the progress bar.
    const auto list = [&](DBGetMappedList& target, const QString& name, const QString& sql,
                          const QStringList& tables, Fetch fetch = Fetch::Cached) {
        // Copies the key, query, tables and fetch kind, because the step runs after this lambda
        // returns. Only the target is held by reference.
        return ProjectDataStep{
            [this, &target, key = prefix + name, sql, tables, fetch]() {
                // m_Cache is read when the step runs, not when it is built.
                fetchList(target, m_Cache, key, sql, tables, fetch);
            },
            true};
    };
    // Adds ReferenceFile and ReferenceFileType to the tables, since every symbol query joins them.
    // The m_DBSymbolList1 step passes no tables and ends with just these two.
    const auto symbols = [&](DBGetMappedListWithSymbol& target, const QString& name, const QString& sql,
                             const QStringList& tables) {
        return ProjectDataStep{
            [this, &target, key = prefix + name, sql, tables = tables + SymbolFileTables]() {
                fetchSymbols(target, m_Cache, key, sql, tables);
            },
            true};
    };
    // A site-code list, from the environmental sites' own database whichever is current; it does not
    // advance the progress bar.
    const auto siteCodes = [](DBGetMappedList& target, const char* field) {
        // The query switches database with its own use statement. Its result therefore does not
        // depend on the current database, and it carries no prefixed key.
        const QString sql = QStringLiteral("use geotracker3; select Valid_Value, Value_description from "
                                           "EnviroStorLookup where Table_Name = 'Sites' and Field_Name = '%1'")
                                .arg(QLatin1String(field));
        // Passes no store, key or tables, so these lists are fetched from the service on every
        // call.
        return ProjectDataStep{[&target, sql]() { fetchList(target, nullptr, QString(), sql, QStringList(),
                                                            Fetch::NeverCached); },
                               false};
    };
    // The two common forms of a list: ids and names of a table ordered by name, and a symbol table's
    // ids, names and symbol files.
    const auto named = [&](DBGetMappedList& target, const char* name, const char* idColumn, const char* table) {
        // For example, DatumId and HorizontalDatum give "SELECT DatumId, Name from HorizontalDatum
        // order by Name", with HorizontalDatum as the list's one table.
        return list(target, QLatin1String(name),
                    QStringLiteral("SELECT %1, Name from %2 order by Name")
                        .arg(QLatin1String(idColumn), QLatin1String(table)),
                    {QLatin1String(table)});
    };
    const auto symbolTable = [&](DBGetMappedListWithSymbol& target, const char* name, const char* idColumn,
                                 const char* table) {
        // For example, WellStatusId and WellStatus select ws.WellStatusId, ws.[Name] and the
        // symbol path from WellStatus as ws, then add the join and the order by name. The tables
        // end as WellStatus, ReferenceFile and ReferenceFileType.
        return symbols(target, QLatin1String(name),
                       QStringLiteral("select ws.%1, ws.[Name], rft.Path + rf.StoredFileName from %2 as ws, "
                                      "ReferenceFile as rf, ReferenceFileType as rft ")
                               .arg(QLatin1String(idColumn), QLatin1String(table))
                           + SymbolJoin + ByName,
                       {QLatin1String(table)});
    };
    // A project table or another fetch; it advances the progress bar.
    const auto table = [](std::function<void()> fetch) { return ProjectDataStep{std::move(fetch), true}; };
    // A project table kept in the program's cache.
    const auto cachedTable = [this](dataRetriever& target) {
        // The store is set when the step runs, just before run, so the table reads whatever cache
        // is current at that point.
        return ProjectDataStep{[this, &target]() {
                                   target.m_CacheStore = m_Cache;
                                   target.run();
                               },
                               true};
    };

    // Taken once. Both the key and the query of the alias-source list use it, so a block is never
    // reused across projects.
    const QString projectId = QString::number(m_UserData->m_ProjectID);
    // %1 is the matrix id: 1 for the water-quality standards, 3 for the soil standards.
    const QString standards =
        QStringLiteral("SELECT WQStandardID, [Name] from WQStandard where MatrixID = %1 order by [Name]");
    // %1 names the Analyte column holding the unit: UnitID, UnitIDSoil or UnitIDAir. The three
    // unit-name lists differ only in it.
    const QString analyteUnit =
        QStringLiteral("SELECT a.AnalyteID, u.Abbreviation from Analyte as a, Unit as u where u.UnitID = a.%1 ");
    const QStringList analyteUnitTables = {QStringLiteral("Analyte"), QStringLiteral("Unit")};
    // %1 is the alias source id: 6 for m_DBORGXIDList, 12 for m_DBORGXXREFIDList.
    const QString aliases =
        QStringLiteral("select wellid, alias from wellalias where WellAliasSourceID = %1 order by wellid");
    // Every step is built before any runs. The steps execute strictly in this order, which the
    // existing notes on the status list, coordinate systems and projects depend on.
    const std::vector<ProjectDataStep> steps = {
        // The table-status list first: the cache test of every list and table below reads it.
        list(m_DBTableStatusList, QString(), QStringLiteral("SELECT TableName, LastUpdate from TableStatus"),
             QStringList(), Fetch::NeverCached),
        table([this]() {
            // The unit conversion table gets the cache before getAllFields, like the tables in
            // cachedTable, but is filled through its own call.
            m_DBUnitConversionTable.m_CacheStore = m_Cache;
            m_DBUnitConversionTable.getAllFields();
        }),
        symbols(m_DBAccessModeListX, QStringLiteral("m_DBAccessModeListX"),
                QStringLiteral("select am.AccessModeID, am.[Name], rft.Path + rf.StoredFileName from AccessMode as am, "
                               "ReferenceFile as rf, ReferenceFileType as rft  ")
                    + QStringLiteral(" where am.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID ")
                    + QStringLiteral(" order by AccessModeID"),
                {QStringLiteral("AccessMode")}),
        table([this]() {
            // Reads the geocoding account with the user's own name and password, not through the
            // current database's lists.
            const QStringList account =
                XUtility::getGeocodingAccountData(m_UserData->m_UserName, m_UserData->m_Password);
            // QList::value returns an empty string past the end, so a short reply leaves the host
            // or key empty instead of failing.
            m_GeocodingHost = account.value(0);
            m_GeocodingKey = account.value(1);
        }),
        // Before the projects, whose extents are converted through it.
        cachedTable(m_DBCoordinateSystemTable),
        named(m_DBHorizontalDatumList, "m_DBHorizontalDatumList", "DatumId", "HorizontalDatum"),
        named(m_DBVerticalDatumList, "m_DBVerticalDatumList", "DatumId", "VerticalDatum"),
        table([this]() { m_DBProject.run(); }),
        cachedTable(m_DBMapTable),
        cachedTable(m_DBShapefileTable),
        cachedTable(m_DBTimePeriod),
        cachedTable(m_DBReportTable),
        table([this]() { m_DBGridTypeTable.fetch(false); }),
        list(m_DBOrganizationList, QStringLiteral("m_DBOrganizationList"),
             QStringLiteral("select OrganizationID, [Name] from Organization"), {QStringLiteral("Organization")}),
        list(m_DBWellProductionMethodList, QStringLiteral("m_DBWellProductionMethodList"),
             QStringLiteral("select WellProductionMethodID, [Name] from WellProductionMethod"),
             {QStringLiteral("WellProductionMethod")}),
        list(m_DBReferenceFileTypeList, QStringLiteral("m_DBReferenceFileTypeList"),
             QStringLiteral("select FileTypeId, [Name] from ReferenceFileType"), {QStringLiteral("ReferenceFileType")}),
        // The one list of the project: its key ends with the project id.
        list(m_DBWellAliasSourceList_, QStringLiteral("m_DBWellAliasSourceList_") + projectId,
             QStringLiteral("SELECT was.WellAliasSourceID, was.Name as sName from ProjectWellAliasSource as pwa, "
                            "WellAliasSource as was where ProjectID = ")
                 + projectId + QStringLiteral(" and pwa.WellAliasSourceID = was.WellAliasSourceID order by sName"),
             {QStringLiteral("ProjectWellAliasSource"), QStringLiteral("WellAliasSource")}),
        // The levels of the current time period, when the project has periods.
        table([this]() {
            // Same guard as UpdateGWLByTimePeriod, without its wait cursor, which is already set.
            // It uses whatever m_TimePeriodID holds at this point, and m_DBTimePeriod is already
            // filled by its own step above.
            if (!m_DBTimePeriod.m_TimePeriods.isEmpty()) {
                m_DBGWLByTimePeriodData.m_TimePeriodID = m_TimePeriodID;
                m_DBGWLByTimePeriodData.run();
            }
        }),
        table([this]() { m_DBOpenStreetMapTable.run(); }),
        table([this]() { updateBaseMapFolderShown(); }),
        named(m_DBAnalysisTypeList, "m_DBAnalysisTypeList", "AnalysisTypeID", "AnalysisType"),
        named(m_DBGWBasinList, "m_DBGWBasinList", "GroundwaterBasinId", "GroundwaterBasin"),
        list(m_DBWellOwnerList, QStringLiteral("m_DBWellOwnerList"),
             QStringLiteral("select o.OrganizationId, o.Name from Organization as o, WellSite as ws where "
                            "ws.OwnerOrganizationId = o.OrganizationId group by o.OrganizationId, o.Name "
                            "order by o.Name"),
             {QStringLiteral("Organization"), QStringLiteral("WellSite")}),
        symbolTable(m_DBWellStatusList, "m_DBWellStatusList", "WellStatusId", "WellStatus"),
        named(m_DBWellActivityList, "m_DBWellActivityList", "WellActivityId", "WellActivity"),
        symbolTable(m_DBWellSiteUseList, "m_DBWellSiteUseList", "WellsiteUseID", "WellSiteUse"),
        // Sent with a second blank before the join, as it always was.
        symbols(m_DBWellSiteTypeList, QStringLiteral("m_DBWellSiteTypeList"),
                QStringLiteral("select ws.WellsiteTypeID, ws.[Name], rft.Path + rf.StoredFileName from WellSiteType as "
                               "ws, ReferenceFile as rf, ReferenceFileType as rft  ")
                    + SymbolJoin + ByName,
                {QStringLiteral("WellSiteType")}),
        symbolTable(m_DBMeasurementFrequencyList, "m_DBMeasurementFrequencyList", "FrequencyID", "Frequency"),
        list(m_DBCountyList, QStringLiteral("m_DBCountyList"),
             QStringLiteral("select c.CountyID, (c.Name + ', ' + s.Abbreviation) as [Name] from County as c, State as s "
                            "where s.StateID = c.stateid order by [Name]"),
             {QStringLiteral("County"), QStringLiteral("State")}),
        list(m_DBQualifierList, QStringLiteral("m_DBQualifierList"),
             QStringLiteral("SELECT ResultQualifierID, Qualifier from ResultQualifier order by Qualifier"),
             {QStringLiteral("ResultQualifier")}),
        list(m_DBQualifierNameList, QStringLiteral("m_DBQualifierNameList"),
             QStringLiteral("SELECT ResultQualifierID, [Name] from ResultQualifier"),
             {QStringLiteral("ResultQualifier")}),
        list(m_DBWQUnitList2, QStringLiteral("m_DBWQUnitList2"),
             QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = %1 or UnitTypeID = %2 order by "
                            "UnitID")
                 .arg(5)
                 .arg(9),
             {QStringLiteral("Unit")}, Fetch::NoCacheRead),
        list(m_DBWQStandardList, QStringLiteral("m_DBWQStandardList"), standards.arg(1),
             {QStringLiteral("WQStandard")}),
        list(m_DBSoilStandardList, QStringLiteral("m_DBSoilStandardList"), standards.arg(3),
             {QStringLiteral("WQStandard")}),
        list(m_DBSpeedUnitList, QStringLiteral("m_DBSpeedUnitList"),
             QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = %1 order by UnitID").arg(10),
             {QStringLiteral("Unit")}),
        list(m_DBLengthUnitList, QStringLiteral("m_DBLengthUnitList"),
             QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitID in (85, 86, 92, 93, 94, 95, 96, 97, "
                            "98, 105) order by UnitID"),
             {QStringLiteral("Unit")}, Fetch::NoCacheRead),
        list(m_DBAnalyteUnitList, QStringLiteral("m_DBAnalyteUnitList"),
             QStringLiteral("SELECT UnitID, Name from Analyte order by UnitID"), {QStringLiteral("Analyte")}),
        named(m_DBAnalyteList, "m_DBAnalyteList", "AnalyteID", "Analyte"),
        list(m_DBAnalyteIDUnitNameList, QStringLiteral("m_DBAnalyteIDUnitNameList"),
             analyteUnit.arg(QLatin1String("UnitID")), analyteUnitTables),
        list(m_DBAnalyteID_SoilUnitNameList, QStringLiteral("m_DBAnalyteID_SoilUnitNameList"),
             analyteUnit.arg(QLatin1String("UnitIDSoil")), analyteUnitTables),
        list(m_DBAnalyteID_AirUnitNameList, QStringLiteral("m_DBAnalyteID_AirUnitNameList"),
             analyteUnit.arg(QLatin1String("UnitIDAir")), analyteUnitTables),
        list(m_DBORGXIDList, QStringLiteral("m_DBORGXIDList"), aliases.arg(6), {QStringLiteral("WellAlias")}),
        list(m_DBORGXXREFIDList, QStringLiteral("m_DBORGXXREFIDList"), aliases.arg(12), {QStringLiteral("WellAlias")}),
        symbolTable(m_DBStationTypeList, "m_DBStationTypeList", "StationTypeID", "StationType"),
        symbolTable(m_DBStationGroupList2, "m_DBStationGroupList2", "StationGroupID", "StationGroup"),
        symbols(m_DBSymbolList1, QStringLiteral("m_DBSymbolList1"),
                QStringLiteral("select ReferenceFileID, FileName, rft.Path + rf.StoredFileName from ReferenceFile as rf, "
                               "ReferenceFileType as rft  ")
                    + QStringLiteral(" where rf.FileTypeID = rft.FileTypeID and rft.[Name] = 'Symbols'")
                    + QStringLiteral(" order by FileName"),
                QStringList()),
        named(m_DBFlowMeasurementTypeList, "m_DBFlowMeasurementTypeList", "FlowMeasurementTypeID",
              "FlowMeasurementType"),
        named(m_DBXYMethodList, "m_DBXYMethodList", "XYMethodID", "XYMethod"),
        // "All" follows the fetched rows; it is not part of the cached block.
        {[this, fetch = named(m_MeasurementMethodList, "m_MeasurementMethodList", "MeasurementMethodID",
                              "MeasurementMethod")
                            .fetch]() {
             // The wrapped fetch of the named list runs first, so "All" is added after the fetched
             // rows.
             fetch();
             // Both maps and both lists get the same pair, id 0 and "All", so the four stay in
             // step.
             m_MeasurementMethodList.m_IDToName.insert(QStringLiteral("0"), QStringLiteral("All"));
             m_MeasurementMethodList.m_NameToID.insert(QStringLiteral("All"), QStringLiteral("0"));
             // Appended, so "All" ends up as the last id and name, after the rows ordered by name.
             m_MeasurementMethodList.m_IDs.append(QStringLiteral("0"));
             m_MeasurementMethodList.m_Names.append(QStringLiteral("All"));
         },
         true},
        named(m_DBManagementZoneList, "m_DBManagementZoneList", "ManagementZoneID", "ManagementZone"),
        list(m_DBGeophysicalLogTypeList, QStringLiteral("m_DBGeophysicalLogTypeList"),
             QStringLiteral("SELECT GeophysicalLogTypeId, Name + ' [' + Unit + ']'  from GeophysicalLogType order by "
                            "GeophysicalLogTypeId"),
             {QStringLiteral("GeophysicalLogType")}),
        cachedTable(m_DBAnalyteGroup),
        table([this]() {
            // This object owns the set. The old one is deleted before the replacement, so running
            // this again does not keep two.
            delete m_AccessibleWellIDs;
            // The query function lets accessibleWellIds run its queries through
            // XUtility::getContent with the caller's value count and flags.
            m_AccessibleWellIDs = SiteAccessCondition::accessibleWellIds(
                [](const QString& sql, int nValues, bool allowClearCode, bool* ok) {
                    return XUtility::getContent(sql, nValues, allowClearCode, ok);
                });
        }),
        table([this]() {
            // Same ownership as the well ids: the previous station set is deleted before the new
            // one is stored.
            delete m_AccessibleSWStationIDs;
            m_AccessibleSWStationIDs = SiteAccessCondition::accessibleStationIds();
        }),
        siteCodes(m_DBConfirmedCOCList, "CONFIRMED_COC"),
        siteCodes(m_DBPotentialCOCList, "POTENTIAL_COC"),
        siteCodes(m_DBPotentialMediaAffectedList, "POTENTIAL_MEDIA_AFFECTED"),
    };
    {
        // The blocks the lists and tables write join one transaction: one wait for the disk instead
        // of one per block (a list fetched without a cache read writes its block every time).
        CacheWriteBatch cacheWrites(m_Cache);
        // Steps run one after another on this thread. A slow service call holds the whole loop,
        // with input excluded only by the earlier processEvents call.
        for (const ProjectDataStep& step : steps) {
            step.fetch();
            // Skips the bar when it is absent or the step is a site-code list, so the bar moves 54
            // times in all.
            if (m_ProgressBar && step.progressStep)
                m_ProgressBar->stepBy(1);
        }
    }

    // The 100 ms pause comes after the batch's scope has closed, so the cache writes are finished
    // before the bar is hidden.
    XUtility::sleep(100);
    if (m_ProgressBar) {
        m_ProgressBar->hide();
        // The bar's first inner bar is hidden as well as the bar itself.
        m_ProgressBar->m_FirstBar->hide();
    }
    // Hands back the flag from setWaitCursor taken at the start.
    XUtility::restoreCursor(cursorSet);
}
