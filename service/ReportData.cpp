/*
 * Builds the application's report description from a service report, turning each service string
 * into a QString and copying numbers and flags as they are.
 */
#include "service/ReportData.h"

#include "soapStub.h"

namespace {

// A null service string becomes an empty QString.
QString utf8(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

// The default report keeps every member's default value.
ReportData::ReportData() = default;

// Each string member is null-checked separately, so a report missing any text still constructs.
ReportData::ReportData(const ns1__Report& report)
    : ReportID(report.ReportID), GUID(utf8(report.GUID)), ReportName(utf8(report.ReportName)),
      ReportPath(utf8(report.ReportPath)), ReportType(report.ReportType), NeedWells(report.NeedWells),
      NeedStations(report.NeedStations), NeedDatetime(report.NeedDatetime),
      NeedAliasSourceID(report.NeedAliasSourceID), NeedWellReferenceType(report.NeedWellReferenceType),
      NeedAnalyteIDsGW(report.NeedAnalyteIDsGW), NeedAnalyteIDsSW(report.NeedAnalyteIDsSW),
      comments(utf8(report.comments)), OrderByFields(utf8(report.OrderByFields))
{
}

ReportData::~ReportData() = default;
