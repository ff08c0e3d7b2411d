#pragma once

#include "service/RecordTable.h"
#include "service/ReportData.h"

#include <QList>
#include <QStringList>

// The report definitions of the current project, in the order the service lists them. After a
// complete fetch the report options of the application state (GAppData::m_ReportSettings) hold
// exactly one entry per report, keyed by its GUID. Keeps no cached block.
class DBReportTable : public RecordTable<ReportData>
{
    Q_OBJECT
public:
    DBReportTable();

    // The count by SQL, then pages of at most 1000 definitions; a fetch whose count is below 1 leaves
    // the list empty and the status and the options unchanged.
    void getAllFields() override;
    // The reports of the type (1 groundwater, 2 surface water, 3); 0 and no names for another type.
    int countReports(int reportType) const;
    QStringList getReportNames(int reportType) const;
    // Keeps the options of the reports that are listed, adds default options for new ones (named
    // after their GUID) and drops those of reports no longer listed.
    void syncReportSettings();

    // The SQL text that counts the reports of a project.
    static QString countSql(int projectId);
};
