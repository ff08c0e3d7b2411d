// The project data of the current database and project: lookup lists, project tables, the
// geocoding account and the ids of the wells and stations the user may see.
#include "app/GAppData.h"

#include "app/SiteAccessCondition.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {

// How a lookup list is fetched: from its current cached block or the service (then saved), always
// from the service (then saved), or from the service without a key or block at all.
enum class Fetch { Cached, NoCacheRead, NeverCached };

// The tables that symbol queries read besides their own.
const QStringList SymbolFileTables = {QStringLiteral("ReferenceFile"), QStringLiteral("ReferenceFileType")};

// Shared pieces of the symbol queries of the well and station attributes.
const QString SymbolJoin =
    QStringLiteral(" where ws.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID ");
const QString ByName = QStringLiteral(" order by ws.[Name]");

void fetchList(DBGetMappedList& list, ObjectStore* store, const QString& key, const QString& sql,
               const QStringList& tables, Fetch fetch)
{
    const bool cached = fetch != Fetch::NeverCached;
    list.m_SQL = sql;
    list.m_CacheStore = cached ? store : nullptr;
    list.m_CacheKey = cached ? key : QString();
    list.m_Tables = cached ? tables : QStringList();
    list.execute(fetch != Fetch::NoCacheRead);
}

void fetchSymbols(DBGetMappedListWithSymbol& list, ObjectStore* store, const QString& key, const QString& sql,
                  const QStringList& tables)
{
    list.m_SQL = sql;
    list.m_CacheStore = store;
    list.m_CacheKey = key;
    list.m_Tables = tables;
    list.run();
}

// One lookup list of the project data: the list, plain or with symbols (the other member null), the
// name its cache key ends with, its query and the server tables whose change makes its block stale.
struct LookupList {
    DBGetMappedList GAppData::*list;
    DBGetMappedListWithSymbol GAppData::*symbols;
    QString name;
    QString sql;
    QStringList tables;
    Fetch fetch;
};

LookupList plainList(DBGetMappedList GAppData::*list, const char* name, const QString& sql, const QStringList& tables,
                     Fetch fetch = Fetch::Cached)
{
    return {list, nullptr, QLatin1String(name), sql, tables, fetch};
}

LookupList symbolList(DBGetMappedListWithSymbol GAppData::*list, const char* name, const QString& sql,
                      const QStringList& tables)
{
    return {nullptr, list, QLatin1String(name), sql, tables, Fetch::Cached};
}

} // namespace

void GAppData::InitializeProjectData()
{
    bool cursorSet = XUtility::setWaitCursor();
    if (m_ProgressBar) {
        m_ProgressBar->setProgress(0, 60);
        m_ProgressBar->setMessage(QStringLiteral("Initializing Project Data"));
        m_ProgressBar->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString prefix = QString::fromStdString(m_DatabaseName) + QLatin1Char('_');
    const auto step = [this]() {
        if (m_ProgressBar)
            m_ProgressBar->stepBy(1);
    };
    // One lookup list, cached under the database's name and its own, and its progress step.
    const auto list = [&](DBGetMappedList& target, const QString& name, const QString& sql,
                          const QStringList& tables, Fetch fetch = Fetch::Cached) {
        fetchList(target, m_Cache, prefix + name, sql, tables, fetch);
        step();
    };
    const auto symbols = [&](DBGetMappedListWithSymbol& target, const QString& name, const QString& sql,
                             const QStringList& tables) {
        fetchSymbols(target, m_Cache, prefix + name, sql, tables + SymbolFileTables);
        step();
    };

    // The table-status list first: the cache test of every list and table below reads it.
    list(m_DBTableStatusList, QString(), QStringLiteral("SELECT TableName, LastUpdate from TableStatus"),
         QStringList(), Fetch::NeverCached);
    m_DBUnitConversionTable.m_CacheStore = m_Cache;
    m_DBUnitConversionTable.getAllFields();
    step();
    symbols(m_DBAccessModeListX, QStringLiteral("m_DBAccessModeListX"),
            QStringLiteral("select am.AccessModeID, am.[Name], rft.Path + rf.StoredFileName from AccessMode as am, "
                           "ReferenceFile as rf, ReferenceFileType as rft  ")
                + QStringLiteral(" where am.ReferenceFileID = rf.ReferenceFileID and rf.FileTypeID = rft.FileTypeID ")
                + QStringLiteral(" order by AccessModeID"),
            {QStringLiteral("AccessMode")});

    const QStringList account = XUtility::getGeocodingAccountData(m_UserData->m_UserName, m_UserData->m_Password);
    m_GeocodingHost = account.value(0);
    m_GeocodingKey = account.value(1);
    step();

    // Before the projects, whose extents are converted through it.
    m_DBCoordinateSystemTable.m_CacheStore = m_Cache;
    m_DBCoordinateSystemTable.run();
    step();
    list(m_DBHorizontalDatumList, QStringLiteral("m_DBHorizontalDatumList"),
         QStringLiteral("SELECT DatumId, Name from HorizontalDatum order by Name"), {QStringLiteral("HorizontalDatum")});
    list(m_DBVerticalDatumList, QStringLiteral("m_DBVerticalDatumList"),
         QStringLiteral("SELECT DatumId, Name from VerticalDatum order by Name"), {QStringLiteral("VerticalDatum")});

    m_DBProject.run();
    step();
    m_DBMapTable.m_CacheStore = m_Cache;
    m_DBMapTable.run();
    step();
    m_DBShapefileTable.m_CacheStore = m_Cache;
    m_DBShapefileTable.run();
    step();
    m_DBTimePeriod.m_CacheStore = m_Cache;
    m_DBTimePeriod.run();
    step();
    m_DBReportTable.m_CacheStore = m_Cache;
    m_DBReportTable.run();
    step();
    m_DBGridTypeTable.fetch(false);
    step();

    list(m_DBOrganizationList, QStringLiteral("m_DBOrganizationList"),
         QStringLiteral("select OrganizationID, [Name] from Organization"), {QStringLiteral("Organization")});
    list(m_DBWellProductionMethodList, QStringLiteral("m_DBWellProductionMethodList"),
         QStringLiteral("select WellProductionMethodID, [Name] from WellProductionMethod"),
         {QStringLiteral("WellProductionMethod")});
    list(m_DBReferenceFileTypeList, QStringLiteral("m_DBReferenceFileTypeList"),
         QStringLiteral("select FileTypeId, [Name] from ReferenceFileType"), {QStringLiteral("ReferenceFileType")});
    // The one list of the project: its key ends with the project id.
    const QString projectId = QString::number(m_UserData->m_ProjectID);
    list(m_DBWellAliasSourceList_, QStringLiteral("m_DBWellAliasSourceList_") + projectId,
         QStringLiteral("SELECT was.WellAliasSourceID, was.Name as sName from ProjectWellAliasSource as pwa, "
                        "WellAliasSource as was where ProjectID = ")
             + projectId + QStringLiteral(" and pwa.WellAliasSourceID = was.WellAliasSourceID order by sName"),
         {QStringLiteral("ProjectWellAliasSource"), QStringLiteral("WellAliasSource")});

    if (!m_DBTimePeriod.m_TimePeriods.isEmpty()) {
        m_DBGWLByTimePeriodData.m_TimePeriodID = m_TimePeriodID;
        m_DBGWLByTimePeriodData.run();
    }
    step();

    m_DBOpenStreetMapTable.run();
    step();
    updateBaseMapFolderShown();
    step();

    // The attribute, unit, analyte and alias lists, in this order, each one progress step.
    const QString standards =
        QStringLiteral("SELECT WQStandardID, [Name] from WQStandard where MatrixID = %1 order by [Name]");
    const QString analyteUnit =
        QStringLiteral("SELECT a.AnalyteID, u.Abbreviation from Analyte as a, Unit as u where u.UnitID = a.%1 ");
    const QStringList analyteUnitTables = {QStringLiteral("Analyte"), QStringLiteral("Unit")};
    const QString aliases =
        QStringLiteral("select wellid, alias from wellalias where WellAliasSourceID = %1 order by wellid");
    const LookupList lookupLists[] = {
        plainList(&GAppData::m_DBAnalysisTypeList, "m_DBAnalysisTypeList",
            QStringLiteral("SELECT AnalysisTypeID, Name from AnalysisType order by Name"),
            {QStringLiteral("AnalysisType")}),
        plainList(&GAppData::m_DBGWBasinList, "m_DBGWBasinList",
            QStringLiteral("SELECT GroundwaterBasinId, Name from GroundwaterBasin order by Name"),
            {QStringLiteral("GroundwaterBasin")}),
        plainList(&GAppData::m_DBWellOwnerList, "m_DBWellOwnerList",
            QStringLiteral("select o.OrganizationId, o.Name from Organization as o, WellSite as ws where "
                           "ws.OwnerOrganizationId = o.OrganizationId group by o.OrganizationId, o.Name "
                           "order by o.Name"),
            {QStringLiteral("Organization"), QStringLiteral("WellSite")}),
        symbolList(&GAppData::m_DBWellStatusList, "m_DBWellStatusList",
            QStringLiteral("select ws.WellStatusId, ws.[Name], rft.Path + rf.StoredFileName from WellStatus as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft ")
                + SymbolJoin + ByName,
            {QStringLiteral("WellStatus")}),
        plainList(&GAppData::m_DBWellActivityList, "m_DBWellActivityList",
            QStringLiteral("SELECT WellActivityId, Name from WellActivity order by Name"),
            {QStringLiteral("WellActivity")}),
        symbolList(&GAppData::m_DBWellSiteUseList, "m_DBWellSiteUseList",
            QStringLiteral("select ws.WellsiteUseID, ws.[Name], rft.Path + rf.StoredFileName from WellSiteUse as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft ")
                + SymbolJoin + ByName,
            {QStringLiteral("WellSiteUse")}),
        symbolList(&GAppData::m_DBWellSiteTypeList, "m_DBWellSiteTypeList",
            QStringLiteral("select ws.WellsiteTypeID, ws.[Name], rft.Path + rf.StoredFileName from WellSiteType as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft  ")
                + SymbolJoin + ByName,
            {QStringLiteral("WellSiteType")}),
        symbolList(&GAppData::m_DBMeasurementFrequencyList, "m_DBMeasurementFrequencyList",
            QStringLiteral("select ws.FrequencyID, ws.[Name], rft.Path + rf.StoredFileName from Frequency as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft ")
                + SymbolJoin + ByName,
            {QStringLiteral("Frequency")}),
        plainList(&GAppData::m_DBCountyList, "m_DBCountyList",
            QStringLiteral("select c.CountyID, (c.Name + ', ' + s.Abbreviation) as [Name] from County as c, State as s "
                           "where s.StateID = c.stateid order by [Name]"),
            {QStringLiteral("County"), QStringLiteral("State")}),
        plainList(&GAppData::m_DBQualifierList, "m_DBQualifierList",
            QStringLiteral("SELECT ResultQualifierID, Qualifier from ResultQualifier order by Qualifier"),
            {QStringLiteral("ResultQualifier")}),
        plainList(&GAppData::m_DBQualifierNameList, "m_DBQualifierNameList",
            QStringLiteral("SELECT ResultQualifierID, [Name] from ResultQualifier"),
            {QStringLiteral("ResultQualifier")}),
        plainList(&GAppData::m_DBWQUnitList2, "m_DBWQUnitList2",
            QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = %1 or UnitTypeID = %2 order by "
                           "UnitID")
                .arg(5)
                .arg(9),
            {QStringLiteral("Unit")}, Fetch::NoCacheRead),
        plainList(&GAppData::m_DBWQStandardList, "m_DBWQStandardList",
            standards.arg(1),
            {QStringLiteral("WQStandard")}),
        plainList(&GAppData::m_DBSoilStandardList, "m_DBSoilStandardList",
            standards.arg(3),
            {QStringLiteral("WQStandard")}),
        plainList(&GAppData::m_DBSpeedUnitList, "m_DBSpeedUnitList",
            QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitTypeID = %1 order by UnitID").arg(10),
            {QStringLiteral("Unit")}),
        plainList(&GAppData::m_DBLengthUnitList, "m_DBLengthUnitList",
            QStringLiteral("SELECT UnitID, Abbreviation from [Unit] where UnitID in (85, 86, 92, 93, 94, 95, 96, 97, "
                           "98, 105) order by UnitID"),
            {QStringLiteral("Unit")}, Fetch::NoCacheRead),
        plainList(&GAppData::m_DBAnalyteUnitList, "m_DBAnalyteUnitList",
            QStringLiteral("SELECT UnitID, Name from Analyte order by UnitID"),
            {QStringLiteral("Analyte")}),
        plainList(&GAppData::m_DBAnalyteList, "m_DBAnalyteList",
            QStringLiteral("SELECT AnalyteID, Name from Analyte order by Name"),
            {QStringLiteral("Analyte")}),
        plainList(&GAppData::m_DBAnalyteIDUnitNameList, "m_DBAnalyteIDUnitNameList",
            analyteUnit.arg(QLatin1String("UnitID")),
            analyteUnitTables),
        plainList(&GAppData::m_DBAnalyteID_SoilUnitNameList, "m_DBAnalyteID_SoilUnitNameList",
            analyteUnit.arg(QLatin1String("UnitIDSoil")),
            analyteUnitTables),
        plainList(&GAppData::m_DBAnalyteID_AirUnitNameList, "m_DBAnalyteID_AirUnitNameList",
            analyteUnit.arg(QLatin1String("UnitIDAir")),
            analyteUnitTables),
        plainList(&GAppData::m_DBORGXIDList, "m_DBORGXIDList",
            aliases.arg(6),
            {QStringLiteral("WellAlias")}),
        plainList(&GAppData::m_DBORGXXREFIDList, "m_DBORGXXREFIDList",
            aliases.arg(12),
            {QStringLiteral("WellAlias")}),
        symbolList(&GAppData::m_DBStationTypeList, "m_DBStationTypeList",
            QStringLiteral("select ws.StationTypeID, ws.[Name], rft.Path + rf.StoredFileName from StationType as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft ")
                + SymbolJoin + ByName,
            {QStringLiteral("StationType")}),
        symbolList(&GAppData::m_DBStationGroupList2, "m_DBStationGroupList2",
            QStringLiteral("select ws.StationGroupID, ws.[Name], rft.Path + rf.StoredFileName from StationGroup as ws, "
                           "ReferenceFile as rf, ReferenceFileType as rft ")
                + SymbolJoin + ByName,
            {QStringLiteral("StationGroup")}),
        symbolList(&GAppData::m_DBSymbolList1, "m_DBSymbolList1",
            QStringLiteral("select ReferenceFileID, FileName, rft.Path + rf.StoredFileName from ReferenceFile as rf, "
                           "ReferenceFileType as rft  ")
                + QStringLiteral(" where rf.FileTypeID = rft.FileTypeID and rft.[Name] = 'Symbols'")
                + QStringLiteral(" order by FileName"),
            QStringList()),
        plainList(&GAppData::m_DBFlowMeasurementTypeList, "m_DBFlowMeasurementTypeList",
            QStringLiteral("SELECT FlowMeasurementTypeID, Name from FlowMeasurementType order by Name"),
            {QStringLiteral("FlowMeasurementType")}),
        plainList(&GAppData::m_DBXYMethodList, "m_DBXYMethodList",
            QStringLiteral("SELECT XYMethodID, Name from XYMethod order by Name"),
            {QStringLiteral("XYMethod")}),
        plainList(&GAppData::m_MeasurementMethodList, "m_MeasurementMethodList",
            QStringLiteral("SELECT MeasurementMethodID, Name from MeasurementMethod order by Name"),
            {QStringLiteral("MeasurementMethod")}),
        plainList(&GAppData::m_DBManagementZoneList, "m_DBManagementZoneList",
            QStringLiteral("SELECT ManagementZoneID, Name from ManagementZone order by Name"),
            {QStringLiteral("ManagementZone")}),
        plainList(&GAppData::m_DBGeophysicalLogTypeList, "m_DBGeophysicalLogTypeList",
            QStringLiteral("SELECT GeophysicalLogTypeId, Name + ' [' + Unit + ']'  from GeophysicalLogType order by "
                           "GeophysicalLogTypeId"),
            {QStringLiteral("GeophysicalLogType")}),
    };
    for (const LookupList& entry : lookupLists) {
        if (entry.list)
            list(this->*entry.list, entry.name, entry.sql, entry.tables, entry.fetch);
        else
            symbols(this->*entry.symbols, entry.name, entry.sql, entry.tables);
    }
    // "All" follows the fetched rows; it is not part of the cached block.
    m_MeasurementMethodList.m_IDToName.insert(QStringLiteral("0"), QStringLiteral("All"));
    m_MeasurementMethodList.m_NameToID.insert(QStringLiteral("All"), QStringLiteral("0"));
    m_MeasurementMethodList.m_IDs.append(QStringLiteral("0"));
    m_MeasurementMethodList.m_Names.append(QStringLiteral("All"));

    m_DBAnalyteGroup.m_CacheStore = m_Cache;
    m_DBAnalyteGroup.run();
    step();

    delete m_AccessibleWellIDs;
    m_AccessibleWellIDs = SiteAccessCondition::accessibleWellIds(
        [](const QString& sql, int nValues, bool allowClearCode, bool* ok) {
            return XUtility::getContent(sql, nValues, allowClearCode, ok);
        });
    step();
    delete m_AccessibleSWStationIDs;
    m_AccessibleSWStationIDs = SiteAccessCondition::accessibleStationIds();
    step();

    // The site codes of the environmental sites, from their own database whichever is current; they
    // take no progress step.
    const QString siteCodes = QStringLiteral("use geotracker3; select Valid_Value, Value_description from "
                                             "EnviroStorLookup where Table_Name = 'Sites' and Field_Name = '%1'");
    fetchList(m_DBConfirmedCOCList, m_Cache, QString(), siteCodes.arg(QLatin1String("CONFIRMED_COC")), QStringList(),
              Fetch::NeverCached);
    fetchList(m_DBPotentialCOCList, m_Cache, QString(), siteCodes.arg(QLatin1String("POTENTIAL_COC")), QStringList(),
              Fetch::NeverCached);
    fetchList(m_DBPotentialMediaAffectedList, m_Cache, QString(),
              siteCodes.arg(QLatin1String("POTENTIAL_MEDIA_AFFECTED")), QStringList(), Fetch::NeverCached);

    XUtility::sleep(100);
    if (m_ProgressBar) {
        m_ProgressBar->hide();
        m_ProgressBar->m_FirstBar->hide();
    }
    XUtility::restoreCursor(cursorSet);
}
