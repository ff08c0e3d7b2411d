#pragma once

#include <QString>
#include <QStringList>

class QDataStream;

// The choices of a well collection's export dialogs: the reporting period
// (chart seconds since 1900-01-01 00:00), whether the export file is shown,
// whether the dialog has been accepted once, and the choices of the well
// construction and water-quality exports.
class WellReportData
{
public:
    WellReportData() = default;
    WellReportData(const WellReportData&) = default;
    WellReportData& operator=(const WellReportData&) = default;
    virtual ~WellReportData();

    // Sets the version to "1.02" and writes the block.
    void write(QDataStream& out);
    // Reads a block of version "1.00" to "1.02".
    void read(QDataStream& in);

    QString m_Version;
    double m_FromDate = 0.0;
    double m_ToDate = 0.0;
    int m_ViewFile = 1;
    int m_SetFlag = 0;              // 0 until the dialog has been accepted once
    int m_SelectedWellsOnly = 1;
    QStringList m_AnalyteIDs;
    QString m_AnalyteGroup = QStringLiteral("-1");  // "-1" none
    int m_SelectedAnalytesOnly = 0;
};
