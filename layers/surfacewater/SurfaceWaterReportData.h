#pragma once

#include <QString>
#include <QStringList>

class QDataStream;

// The choices of a station collection's flow or quality export: the reporting period (chart
// seconds since 1900-01-01 00:00), whether the written workbook is opened, whether a dialog has
// stored its choices here, and the analytes of a quality export.
class SurfaceWaterReportData
{
public:
    SurfaceWaterReportData() = default;
    SurfaceWaterReportData(const SurfaceWaterReportData&) = default;
    SurfaceWaterReportData& operator=(const SurfaceWaterReportData&) = default;
    virtual ~SurfaceWaterReportData();

    // Sets the version to "1.01" and writes the block.
    void write(QDataStream& out);
    // Reads a block of version "1.00" or "1.01"; fields the version lacks keep their values.
    void read(QDataStream& in);

    QString m_Version;
    double m_StartTime = 0.0;
    double m_EndTime = 0.0;
    int m_OpenExportedFile = 0;
    int m_Initialized = 0;                  // 0 until an export dialog has stored its choices
    int m_Reserved = 1;                     // carried in the stream only
    QStringList m_SelectedAnalyteIDs;
    QString m_AnalyteGroupGUID = QStringLiteral("-1");  // "-1" none
    int m_SelectedAnalytesOnly = 0;
};
