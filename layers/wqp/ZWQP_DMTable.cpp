// The tab-separated file of a Water Quality Portal data map: the span,
// analyte and unit, then one line per record.
#include "layers/wqp/ZWQP_DM.h"

#include "app/TsvFileExport.h"
#include "app/XUtility.h"

#include <QTextStream>

namespace {

// Every value is first rounded to six decimals.
QString wqpCoordinateText(double degrees)
{
    // Fixed notation with six decimals. For example, 45.12345678 becomes "45.123457".
    return QString::number(XUtility::roundToDecimals(degrees, 6), 'f', 6);
}

// Rounding to six decimals comes before 'G' formatting, which keeps six significant digits and
// drops trailing zeros. For example, 3.14159265 becomes 3.141593, then "3.14159".
QString tsvValueText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'G', 6);
}

} // namespace

// The file starts with three label/value lines and an empty line, then the column row and one line
// per record. The Max column comes before Min.
void ZWQP_DM::ExportTSV()
{
    TsvFileExport::save([this](QTextStream& out) {
        // Only the dates of the span are written; the times are dropped. For example, "01/01/2024
        // to 03/15/2024".
        const QString dateFormat = QStringLiteral("MM/dd/yyyy");
        TsvFileExport::writeLine(out, { QStringLiteral("Time Span: "),
                                          m_StartDateTime.toString(dateFormat) + QStringLiteral(" to ")
                                              + m_EndDateTime.toString(dateFormat) });
        TsvFileExport::writeLine(out, { QStringLiteral("Analyte: "), m_Analyte });
        TsvFileExport::writeLine(out, { QStringLiteral("Unit: "), m_Unit });
        TsvFileExport::writeLine(out, {});
        TsvFileExport::writeLine(out, { QStringLiteral("SiteID"), QStringLiteral("SiteName"),
                                          QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                          QStringLiteral("Average"), QStringLiteral("Max"), QStringLiteral("Min"),
                                          QStringLiteral("SampleResultsCount") });
        // Every aggregated record is written, in m_MapRecords order, with no check on class
        // visibility. The result count passes through the same number formatting as the values.
        for (const DataMappingRecord& record : qAsConst(m_MapRecords)) {
            TsvFileExport::writeLine(out, { record.m_IDText, record.m_SiteName,
                                              wqpCoordinateText(record.m_Latitude),
                                              wqpCoordinateText(record.m_Longitude), tsvValueText(record.m_Average),
                                              tsvValueText(record.m_MaxValue), tsvValueText(record.m_MinValue),
                                              tsvValueText(record.m_ValueCount) });
        }
    });
}
