/*
 * Loads the project's report definitions. It gets the count by SQL and then pages getReports into
 * m_Records as ReportData objects. Only a fetch that ends with StatusDone updates the report
 * options in the application state.
 */
#include "service/DBReportTable.h"

#include "app/GAppData.h"
#include "app/ReportSetting.h"
#include "app/ServiceCredentials.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

constexpr int ReportPageLimit = 1000;

// Only the types 1 to 3 are offered.
bool isOfferedType(int reportType)
{
    return reportType >= 1 && reportType <= 3;
}

} // namespace

DBReportTable::DBReportTable() = default;

QString DBReportTable::countSql(int projectId)
{
    return QStringLiteral("select count(ReportID) from ProjectReport where ReportID in (Select ReportID from Report)"
                          " and ProjectID =")
        + QString::number(projectId);
}

void DBReportTable::getAllFields()
{
    clearRecords();
    // Project 0 is used when there is no application or user data.
    const int projectId = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    // The count comes from the database, not from the service. A count below 1 leaves the list
    // cleared and stops here.
    m_RecordCount = XUtility::getScalarInt(countSql(projectId));
    if (m_RecordCount < 1)
        return;

    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.pageLimit = ReportPageLimit;
    // Null elements are skipped: the next page starts after the last record taken.
    fetch.page = ServiceCall::recordPage(
        &DataService2SoapProxy::getReports, &_ns1__getReportsResponse::getReportsResult, &ns1__ArrayOfReport::Report,
        m_Records, credentials, [projectId](_ns1__getReports& request) { request.ProjectID = projectId; },
        [](const ns1__Report& report) { return new ReportData(report); });
    fetch.fetchPages(*this);
    // A partial fetch does not touch the options, so those of reports it missed are kept.
    if (m_Status == StatusDone)
        syncReportSettings();
}

int DBReportTable::countReports(int reportType) const
{
    // Counts by building the name list, so an unoffered type gives 0.
    return getReportNames(reportType).size();
}

QStringList DBReportTable::getReportNames(int reportType) const
{
    QStringList names;
    if (!isOfferedType(reportType))
        return names;
    for (const ReportData* report : m_Records) {
        if (report->ReportType == reportType)
            names.append(report->ReportName);
    }
    return names;
}

void DBReportTable::syncReportSettings()
{
    // The sync works in three passes: mark every option unused, mark or create one per listed
    // report, then erase those still unused.
    if (!g_AppData)
        return;
    QMap<QString, ReportSetting>& settings = g_AppData->m_ReportSettings;
    for (ReportSetting& setting : settings)
        setting.m_InUse = 0;
    for (const ReportData* report : m_Records) {
        // Reports that share a GUID share one entry.
        auto known = settings.find(report->GUID);
        if (known == settings.end()) {
            known = settings.insert(report->GUID, ReportSetting());
            known->m_Name = report->GUID;
        }
        known->m_InUse = 1;
    }
    for (auto setting = settings.begin(); setting != settings.end();) {
        if (setting->m_InUse == 0)
            setting = settings.erase(setting);
        else
            ++setting;
    }
}
