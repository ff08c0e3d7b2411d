#pragma once

#include <QString>

class ns1__Report;

// One report definition of the current project, as the service's Report record holds it. The
// report dialogs read the Need fields to decide which inputs to collect.
class ReportData
{
public:
    ReportData();
    // The record's fields, texts read as UTF-8.
    explicit ReportData(const ns1__Report& report);
    virtual ~ReportData();

    QString Version = QStringLiteral("1.0");
    int ReportID = 0;
    QString GUID;                   // key of the report's options in GAppData::m_ReportSettings
    QString ReportName;
    QString ReportPath;             // path on the report server, sent back to produce the report
    int ReportType = 0;             // 1 groundwater, 2 surface water
    int NeedWells = 0;
    int NeedStations = 0;
    int NeedDatetime = 0;
    int NeedAliasSourceID = 0;
    int NeedWellReferenceType = 0;
    int NeedAnalyteIDsGW = 0;
    int NeedAnalyteIDsSW = 0;
    QString comments;
    QString OrderByFields;
};
