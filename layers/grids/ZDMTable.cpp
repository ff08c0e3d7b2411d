// The data map's tables: its attribute table (the sites in a visible class, in a production,
// quality or level layout) and its tab-separated file of every site.
#include "layers/grids/ZDM.h"

#include "app/GAppData.h"
#include "app/TsvFileExport.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"

#include <QTextStream>

namespace {

// A coordinate rounded to six decimals, written with six.
QString dataMapCoordinateText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

QString dataMapCountText(int count)
{
    // Zero and negative counts both show as "unknown".
    return count < 1 ? QStringLiteral("unknown") : QString::number(count);
}

// A perforation depth of the level layout: "N/A" without one.
QString dataMapDepthText(double depth)
{
    // The depth is compared exactly with the no-data mark; anything else is rounded to three
    // decimals, so 12.34567 gives "12.346".
    return depth == DataMappingRecord::NoData ? QStringLiteral("N/A")
                                              : QString::number(XUtility::roundToDecimals(depth, 3), 'f', 3);
}

// A value of the tab-separated file: rounded to six decimals, six significant digits.
QString dataMapTsvValue(double value)
{
    // Format 'g' keeps six significant digits, so 1234567.25 is written "1.23457e+06" and
    // 0.0000004 rounds to "0".
    return QString::number(XUtility::roundToDecimals(value, 6), 'g', 6);
}

} // namespace

void ZDM::FillAttributeTable(AttributeTableModel* model)
{
    // Every list is emptied because the loops below append to it; the header texts and coordinate
    // columns are assigned whole.
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    model->m_HeaderToolTips.clear();
    model->m_HiddenColumns.clear();
    model->m_NumericColumns.clear();
    model->m_Cells.clear();

    const QString unit = unitText();
    // One span text, from the display dates, is shared by every row.
    const QString span = displayStartDate().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ")
        + displayEndDate().toString(QStringLiteral("MM/dd/yyyy"));
    const bool production = m_DataType == Production;
    const bool levels = m_DataType == LevelElevation || m_DataType == LevelDepth;
    if (production) {
        // Production has seven columns, with longitude at 5 and latitude at 6; the volume, at 4,
        // is numeric too.
        model->m_HeaderTexts = QStringList { QStringLiteral("ID"), QStringLiteral("Well ID"),
            QStringLiteral("Well Name"), QStringLiteral("Time Span"), QStringLiteral("Volume [%1]").arg(unit),
            QStringLiteral("Longitude"), QStringLiteral("Latitude") };
        model->m_LatitudeColumn = 6;
        model->m_LongitudeColumn = 5;
        model->m_NumericColumns = QList<int> { 5, 6, 4 };
    } else if (levels) {
        // Levels have twelve columns: coordinates at 8 and 9, average, min, max and count at 4 to
        // 7, and the two perforation depths at 10 and 11.
        model->m_HeaderTexts = QStringList { QStringLiteral("ID"), QStringLiteral("Well ID"),
            QStringLiteral("Well Name"), QStringLiteral("Time Span"), QStringLiteral("Average [%1]").arg(unit),
            QStringLiteral("Min [%1]").arg(unit), QStringLiteral("Max [%1]").arg(unit),
            QStringLiteral("Number of Values"), QStringLiteral("Longitude"), QStringLiteral("Latitude"),
            QStringLiteral("Min Perforation\nDepth [%1]").arg(unit),
            QStringLiteral("Max Perforation\nDepth [%1]").arg(unit) };
        model->m_LatitudeColumn = 9;
        model->m_LongitudeColumn = 8;
        model->m_NumericColumns = QList<int> { 8, 9, 4, 5, 6, 7, 10, 11 };
    } else {
        // Quality has eleven columns: the hidden one is named "_ID", the coordinates are at 9 and
        // 10, and the values and count are at 5 to 8.
        model->m_HeaderTexts = QStringList { QStringLiteral("_ID"), QStringLiteral("ID"),
            QStringLiteral("Station/Well Name"), QStringLiteral("Analyte"), QStringLiteral("Time Span"),
            QStringLiteral("Average Value [%1]").arg(unit), QStringLiteral("Min Value [%1]").arg(unit),
            QStringLiteral("Max Value [%1]").arg(unit), QStringLiteral("Number of Values"),
            QStringLiteral("Longitude"), QStringLiteral("Latitude") };
        model->m_LatitudeColumn = 10;
        model->m_LongitudeColumn = 9;
        model->m_NumericColumns = QList<int> { 5, 6, 7, 8, 9, 10 };
    }
    model->m_ColumnNames = model->m_HeaderTexts;
    // Every column starts with the same kind, width and tooltip; only column 2, the name column in
    // all three layouts, is widened afterwards.
    for (int column = 0; column < model->m_HeaderTexts.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(125);
        model->m_HeaderToolTips.append(QStringLiteral("Click header to sort\nDrag header to move column"));
    }
    model->m_ColumnWidths[2] = 140;
    model->m_IdColumn = 0;
    // Column 0 is the id column and is hidden in every layout.
    model->m_HiddenColumns = QList<int> { 0 };

    const QString name = dataName();
    for (int index = 0; index < m_Records.size(); ++index) {
        const DataMappingRecord& record = m_Records[index];
        // Only records in a visible class get a row.
        if (!record.m_InVisibleClass)
            continue;
        // Each row starts with 0 and the record's place in m_Records, not the row number, since
        // skipped records leave gaps.
        model->m_Cells << 0 << index;
        if (production) {
            // Production and level values are rounded to three decimals; the quality values below
            // go in unrounded.
            model->m_Cells << record.m_IDText << record.m_SiteName << span
                           << XUtility::roundToDecimals(record.m_Average, 3)
                           << dataMapCoordinateText(record.m_Longitude) << dataMapCoordinateText(record.m_Latitude);
        } else if (levels) {
            model->m_Cells << record.m_IDText << record.m_SiteName << span
                           << XUtility::roundToDecimals(record.m_Average, 3)
                           << XUtility::roundToDecimals(record.m_MinValue, 3)
                           << XUtility::roundToDecimals(record.m_MaxValue, 3) << dataMapCountText(record.m_ValueCount)
                           << dataMapCoordinateText(record.m_Longitude) << dataMapCoordinateText(record.m_Latitude)
                           << dataMapDepthText(record.m_MinPerforation) << dataMapDepthText(record.m_MaxPerforation);
        } else {
            // Only the quality layout repeats the analyte name in each row.
            model->m_Cells << record.m_IDText << record.m_SiteName << name << span << record.m_Average
                           << record.m_MinValue << record.m_MaxValue << dataMapCountText(record.m_ValueCount)
                           << dataMapCoordinateText(record.m_Longitude) << dataMapCoordinateText(record.m_Latitude);
        }
    }
}

void ZDM::ExportTSV()
{
    // The header and the rows are written through the callback that TsvFileExport::save is given.
    TsvFileExport::save([this](QTextStream& out) {
        const QString dateFormat = QStringLiteral("MM/dd/yyyy");
        // The time frame label and its dates go into separate fields of one line.
        TsvFileExport::writeLine(out, { QStringLiteral("Time Frame: "), displayStartDate().toString(dateFormat),
                                          QStringLiteral(" to "), displayEndDate().toString(dateFormat) });
        const bool production = m_DataType == Production;
        const bool levels = m_DataType == LevelElevation || m_DataType == LevelDepth;
        // Unit system 2 is metric here, as in the download.
        const bool metric = m_UnitSystem == 2;
        // Quality types get analyte, analyte ID and unit lines before the header; production and
        // levels name their unit in the header.
        if (!production && !levels) {
            TsvFileExport::writeLine(out, { QStringLiteral("Analyte: "), dataName() });
            TsvFileExport::writeLine(out, { QStringLiteral("Analyte ID: "), QString::number(m_AnalyteID) });
            TsvFileExport::writeLine(out, { QStringLiteral("Unit: "), QStringLiteral("[%1]").arg(unitText()) });
            TsvFileExport::writeLine(out, { QStringLiteral("Station/Well ID"), QStringLiteral("Station/Well Name"),
                                              QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                              QStringLiteral("Average"), QStringLiteral("Max"), QStringLiteral("Min"),
                                              QStringLiteral("Number of Values") });
        } else if (production) {
            TsvFileExport::writeLine(out, { QStringLiteral("Well ID"), QStringLiteral("Well Name"),
                                              QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                              metric ? QStringLiteral("Production Volume [m^3]")
                                                     : QStringLiteral("Production Volume [acre-ft]") });
        } else {
            // Levels show metres or feet, the units that GetData converted the lengths into.
            const QString unit = metric ? QStringLiteral("m") : QStringLiteral("ft");
            // The level header ends with one more separator.
            TsvFileExport::writeLine(out, { QStringLiteral("Well ID"), QStringLiteral("Well Name"),
                                              QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                              QStringLiteral("Average [%1]").arg(unit),
                                              QStringLiteral("Max [%1]").arg(unit), QStringLiteral("Min [%1]").arg(unit),
                                              QStringLiteral("Number of Values"), QString() });
        }
        // Unlike the attribute table, this writes every record, whatever its class.
        for (const DataMappingRecord& record : qAsConst(m_Records)) {
            // The IDs are written from the number, not from the stored ID text.
            QStringList fields { QString::number(record.m_ID), record.m_SiteName,
                dataMapCoordinateText(record.m_Latitude), dataMapCoordinateText(record.m_Longitude),
                dataMapTsvValue(record.m_Average) };
            // Production rows stop after the volume; the others add max, min and count in the
            // header's order, with max before min.
            if (!production)
                fields << dataMapTsvValue(record.m_MaxValue) << dataMapTsvValue(record.m_MinValue)
                       << dataMapCountText(record.m_ValueCount);
            TsvFileExport::writeLine(out, fields);
        }
    });
}
