// The query of the station selection dialog: the condition of the active filters, the count and
// the pages of matching stations read into "Filtered Stations".
#include "layers/surfacewater/SWStations.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XUtility.h"
#include "layers/surfacewater/SWStationQuery.h"
#include "layers/surfacewater/ZSWStationData.h"


QString SWStations::presenceCondition() const
{
    // Without a current time period the time-limited tests ask for data at any time.
    QDateTime start, end;
    // currentPeriod reports whether a period exists and fills start and end. For example, with
    // flow data and its time box checked but no period, flowCondition receives false.
    const bool period = SiteQuery::currentPeriod(start, end);
    QString condition;
    if (cbFlowDataExist->isChecked())
        condition += SWStationQuery::flowCondition(period && cbUseTimeConstrainFlow->isChecked(), start, end);
    if (cbWaterQualityDataExist->isChecked())
        condition += SWStationQuery::waterParameterCondition(period && cbUseTimeConstrainWQ->isChecked(), start, end);
    return condition;
}

bool SWStations::filterCondition(QString& extraTables, QString& condition)
{
    // The station-group join tables are needed only when the group filter is on; otherwise
    // extraTables is empty.
    extraTables = cbStationGroup->isChecked() ? SWStationQuery::stationGroupTables() : QString();
    condition = SWStationQuery::baseCondition();
    // When the area has no extent the query stops here, and neither the count nor the pages are
    // read.
    if (!addAreaCondition(condition))
        return false;
    // Without g_AppData the first three filters have no lookup list; the county filter always uses
    // m_CountyList.
    GAppData* app = g_AppData;
    // The list filters in the order their conditions join: switch, list, column, lookup.
    const struct
    {
        QCheckBox* check;
        QListWidget* list;
        const char* column;
        DBGetMappedList* lookup;
    } listFilters[] = {
        { cbStationType, lbStationType, "SWS.StationTypeID", app ? &app->m_DBStationTypeList : nullptr },
        { cbAccessMode, lbAccessMode, "SWS.AccessModeID", app ? &app->m_DBAccessModeListX : nullptr },
        { cbStationGroup, lbStationGroup, "SWS.StationGroupID", app ? &app->m_DBStationGroupList2 : nullptr },
        { cbCounty, lbCounty, "SWS.CountyID", &m_CountyList },
    };
    for (const auto& filter : listFilters)
        buildCondition(filter.check, filter.list, condition, QString::fromLatin1(filter.column), filter.lookup);
    condition += presenceCondition();
    if (cbMatchStationID->isChecked())
        condition += SWStationQuery::stationIDPatternCondition(leStationIDPattern->text());
    if (cbMatchStationName->isChecked())
        condition += SWStationQuery::stationNamePatternCondition(leStationNamePattern->text());
    // The access condition is always appended last, joined with " and ", whatever filters are on.
    condition += QStringLiteral(" and ") + ZSWStationData::BuildSWStationAccessCondition();
    return true;
}

void SWStations::applyFiltersClicked()
{
    // When startQuery refuses, the function returns before the wait cursor is set.
    if (!startQuery({ cbArea, cbAccessMode, cbCounty, cbStationType, cbStationGroup, cbFlowDataExist,
                      cbWaterQualityDataExist, cbMatchStationID, cbMatchStationName }))
        return;
    bool waiting = XUtility::setWaitCursor();
    QString extraTables, condition;
    if (filterCondition(extraTables, condition))
        readStations(extraTables, condition, waiting);
    // The cursor is restored on both paths; readStations takes waiting by reference and may change
    // it first.
    XUtility::restoreCursor(waiting);
}

void SWStations::readStations(const QString& extraTables, const QString& condition, bool& waiting)
{
    // The page lambda captures extraTables and condition by reference, so it is valid only for the
    // duration of this call.
    readFilteredStations(
        SWStationQuery::countSql(extraTables, condition),
        [&](int first, int last) { return SWStationQuery::pageSql(extraTables, condition, first, last); }, waiting);
}
