// One station's sheet of the surface-water quality workbook and the query of
// its results.
#include "layers/surfacewater/SWQualitySheet.h"

#include "app/XUtility.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetSheet.h"

// Builds the statement by appending clauses, in order, to the analyte table text from
// GroundwaterQualitySheet; the select joins the @t table on analyte id, and its eight columns
// match the column count that write passes to XUtility::getContent.
QString SWQualitySheet::resultsQuery(const QString& stationID, const Choice& choice)
{
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString sql = GroundwaterQualitySheet::analyteTableSql(choice.analyteNames);
    sql += QStringLiteral(" SELECT sr.analyteid, sr.convertedresultvalue, sr.ConvertedDetectionLimit, "
                          "sr.ResultQualifierID, s.ID as sampleid, sr.ID as sampleresultid, s.SampleDate, "
                          "sr.MeasurementMethodID ");
    sql += QStringLiteral(" FROM ");
    sql += QStringLiteral(" [SWStation] as sws, [SWSample] as s, SWSampleResult as sr, @t ");
    sql += QStringLiteral(" where ");
    sql += QStringLiteral(" s.ID = sr.SWSampleID  and s.IsFieldDuplicate = 0 and sr.isDubious = 0 "
                          "and sr.analyteid = [@t].AnalyteId ");
    sql += QStringLiteral(" and sws.SWStationID = s.SWStationID ");
    // A method id that is 0, negative or not a number adds no method test; "12" adds "and
    // sr.MeasurementMethodID = 12".
    const int method = choice.methodID.toInt();
    if (method > 0)
        sql += QStringLiteral(" and sr.MeasurementMethodID = %1").arg(method);
    sql += QStringLiteral(" and ");
    // The station key enters the text as an integer, and a key that does not parse as a number
    // gives 0.
    sql += QStringLiteral("sws.SWStationID = %1").arg(ZSWStationData::stationKey(stationID).toLongLong());
    sql += QStringLiteral(" and ");
    sql += ZSWStationData::BuildSWStationAccessCondition();
    // Both bounds are inclusive and are written as quoted MM/dd/yyyy texts.
    sql += QStringLiteral(" and s.SampleDate >= '") + choice.start.toString(dateFormat) + QLatin1Char('\'');
    sql += QStringLiteral(" and s.SampleDate <= '") + choice.end.toString(dateFormat) + QLatin1Char('\'');
    sql += QStringLiteral(" order by s.sampledate, sr.analyteid");
    return sql;
}

void SWQualitySheet::write(SpreadsheetSheet* sheet, const ZSWStationData& data, const QString& stationID,
                           const Choice& choice, const ExportWorkbook::Formats& formats)
{
    const int analytes = choice.analyteNames.size();
    // Column 0 holds the sample date and column 1 the method, and the analyte columns follow from
    // column 2. With three analytes, columns 1 to 4 get width 20 and the title merges columns 0 to
    // 4.
    sheet->setCol(0, 0, 30);
    sheet->setCol(1, analytes + 1, 20);
    sheet->setMerge(0, 0, 0, analytes + 1);
    sheet->writeStr(0, 0, QStringLiteral("Water Parameter"), formats.title);
    sheet->writeStr(1, 0, QStringLiteral("Time Range"));
    sheet->writeStr(1, 1, SWStationExportBook::periodText(choice.start, choice.end));
    const int blockEnd = SWStationExportBook::writeStationBlock(sheet, stationID, data.m_Stations.value(stationID),
                                                                formats, &choice.methodName);

    // The header sits one row below the block's end, which leaves a blank row. A block from row 2
    // with its method row fills rows 2 to 7 and returns 8, so the header lands on row 9.
    const int header = blockEnd + 1;
    sheet->writeStr(header, 0, QStringLiteral("Sample Date"), formats.header);
    sheet->writeStr(header, 1, QStringLiteral("Measurement Method"), formats.header);
    for (int i = 0; i < analytes; ++i)
        sheet->writeStr(header, 2 + i, GroundwaterQualitySheet::analyteColumnTitle(choice.analyteNames.at(i)),
                        formats.header);

    const QStringList rows = XUtility::getContent(resultsQuery(stationID, choice), 8, true);
    GroundwaterQualitySheet::placeResults(sheet, header + 1, rows, choice.analyteIDs, formats);
}
