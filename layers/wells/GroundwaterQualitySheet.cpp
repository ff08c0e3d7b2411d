/*
 * Builds the sheet of one well in the groundwater-quality workbook and fills it from a database
 * query. write() lays out the title, time range and identity rows, then runs resultsQuery(), which
 * begins with analyteTableSql()'s table variable, and hands the eight-column rows to
 * placeResults(). placeResults() turns them into one row per sample date and method. The analyte
 * titles are written in choice.analyteNames order, but placeResults() finds a value's column by
 * its position in choice.analyteIDs. Titles and values therefore line up only when both lists hold
 * the same analytes in the same order.
 */
#include "layers/wells/GroundwaterQualitySheet.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetSheet.h"

#include <QHash>

namespace {

// Month/day/year, used both for the date literals in the query and for the time-range line of the
// sheet.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

QString GroundwaterQualitySheet::analyteColumnTitle(const QString& analyteName)
{
    // Without app data, or for a name with no unit, the unit id is empty and the unit lookup below
    // finds nothing, so the title comes out as "Name []".
    const QString unitID = g_AppData ? g_AppData->m_DBAnalyteUnitList.m_NameToID.value(analyteName) : QString();
    if (unitID == QLatin1String("11") || unitID == QLatin1String("63"))
        return analyteName + QStringLiteral(" [-]");
    const QString unit = g_AppData ? g_AppData->m_DBWQUnitList2.m_IDToName.value(unitID) : QString();
    return analyteName + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// The declaration is returned even when no analyte has an id; the results query then joins an
// empty table and yields no rows. Example: names A (id 5) and B (no id) give the declaration
// followed by one "INSERT INTO @t (AnalyteId) VALUES(5)".
QString GroundwaterQualitySheet::analyteTableSql(const QStringList& analyteNames)
{
    QString sql = QStringLiteral("DECLARE @t table (AnalyteId int) ");
    for (const QString& name : analyteNames) {
        // Ids reach the statement only as numbers; a name without one adds no analyte.
        bool isNumber = false;
        const int id = g_AppData ? g_AppData->m_DBAnalyteList.m_NameToID.value(name).toInt(&isNumber) : 0;
        if (isNumber)
            sql += QStringLiteral(" INSERT INTO @t (AnalyteId) VALUES(%1) ").arg(id);
    }
    return sql;
}

QString GroundwaterQualitySheet::resultsQuery(const QString& wellID, const Choice& choice)
{
    // The table variable has to be declared in the same batch as the SELECT that joins it, so it
    // opens the statement.
    QString sql = analyteTableSql(choice.analyteNames);
    sql += QStringLiteral(" SELECT sr.analyteid, sr.convertedresultvalue, sr.ConvertedDetectionLimit, "
                          "sr.ResultQualifierID, s.SampleID, sr.sampleresultid, s.SampleDate, sr.MeasurementMethodID ");
    sql += QStringLiteral(" FROM ");
    sql += QStringLiteral(" [Well] as w, [WellSite] as ws, [Sample] as s, SampleResult as sr, @t ");
    sql += QStringLiteral(" where ");
    sql += QStringLiteral(" s.SampleID = sr.SampleID  and s.IsFieldDuplicate = 0 and sr.isDubious = 0 "
                          "and sr.analyteid = [@t].AnalyteId ");
    sql += QStringLiteral(" and w.WellID = s.WellID and w.WellSiteID = ws.WellSiteID ");
    // A method id that is not a number converts to 0, and any value up to 0 adds no method
    // condition.
    const int method = choice.methodID.toInt();
    if (method > 0)
        sql += QStringLiteral(" and sr.MeasurementMethodID = %1").arg(method);
    sql += QStringLiteral(" and ");
    // The well key goes in as a number, so a key that does not parse becomes 0.
    sql += QStringLiteral(" w.WellID = %1").arg(ZStationData::wellKey(wellID).toLongLong());
    sql += QStringLiteral(" and ") + ZStationData::accessCondition();
    sql += QStringLiteral(" and s.SampleDate >= '") + choice.start.toString(DateFormat) + QLatin1Char('\'');
    sql += QStringLiteral(" and s.SampleDate <= '") + choice.end.toString(DateFormat) + QLatin1Char('\'');
    sql += QStringLiteral(" order by s.sampledate, sr.analyteid");
    return sql;
}

void GroundwaterQualitySheet::write(SpreadsheetSheet* sheet, const ZStationData& data, const QString& wellID,
                                    const Choice& choice, const ExportWorkbook::Formats& formats)
{
    const int analytes = choice.analyteNames.size();
    // Column 0 holds the labels and sample dates; the following columns are 20 wide.
    sheet->setCol(0, 0, 30);
    if (analytes > 0)
        sheet->setCol(1, analytes, 20);
    // The title row is merged out to column analytes + 1, the last analyte column, since analytes
    // start at column 2.
    sheet->setMerge(0, 0, 0, analytes + 1);
    sheet->writeStr(0, 0, QStringLiteral("GW Quality/Subsurface Parameter"), formats.title);
    sheet->writeStr(1, 0, QStringLiteral("Time Range: "));
    sheet->writeStr(1, 1, choice.start.toString(DateFormat) + QStringLiteral(" to ") + choice.end.toString(DateFormat));

    // The returned row is the first free row after the identity rows. Name, owner and method
    // follow it, then one blank row, and the column headers sit at r + 4.
    const int r = WellExportBook::writeWellIdentityRows(sheet, data, wellID, formats);
    const WellData well = data.m_Wells.value(wellID);
    sheet->writeStr(r, 0, QStringLiteral("Well Name:"));
    sheet->writeStr(r, 1, ExportWorkbook::textOrNA(well.WellName.simplified()), formats.value);
    sheet->writeStr(r + 1, 0, QStringLiteral("Well Owner:"));
    sheet->writeStr(r + 1, 1, ExportWorkbook::textOrNA(well.Owner.simplified()), formats.value);
    sheet->writeStr(r + 2, 0, QStringLiteral("Measurement Method:"));
    sheet->writeStr(r + 2, 1, choice.methodName, formats.value);

    const int h = r + 4;
    sheet->writeStr(h, 0, QStringLiteral("Sample Date"), formats.header);
    sheet->writeStr(h, 1, QStringLiteral("Measurement Method"), formats.header);
    for (int i = 0; i < analytes; ++i)
        sheet->writeStr(h, 2 + i, analyteColumnTitle(choice.analyteNames.at(i)), formats.header);

    // The 8 here must match the Count of the column enum in placeResults(); shorter rows are
    // skipped there.
    const QStringList rows = XUtility::getContent(resultsQuery(wellID, choice), 8, true);
    placeResults(sheet, h + 1, rows, choice.analyteIDs, formats);
}

void GroundwaterQualitySheet::placeResults(SpreadsheetSheet* sheet, int firstRow, const QStringList& rows,
                                           const QStringList& analyteIDs, const ExportWorkbook::Formats& formats)
{
    // Column positions in each result row, in the order of resultsQuery()'s SELECT list.
    enum { AnalyteID, Value, DetectionLimit, QualifierID, SampleID, SampleResultID, SampleDate, MethodID, Count };
    QHash<QString, int> rowOfKey;
    for (const QString& text : rows) {
        const QStringList values = text.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        if (values.size() < Count)
            continue;
        // Results with the same sample date and method share one row, whatever their analyte.
        const QString key = values.at(SampleDate) + QLatin1Char('\t') + values.at(MethodID);
        auto found = rowOfKey.constFind(key);
        if (found == rowOfKey.cend()) {
            // The map's size before the insert numbers rows by first appearance. With firstRow 12,
            // the first key gets 12 and the second distinct key 13. Since the query sorts by date,
            // rows come out in date order.
            const int row = firstRow + rowOfKey.size();
            found = rowOfKey.insert(key, row);
            bool ok = false;
            // The row is reserved even when the date fails to parse; it then gets no date or
            // method cells.
            const QDateTime at = XUtility::parseDateTime(values.at(SampleDate), &ok);
            if (ok) {
                // The day serial plus the time as a fraction of a day. Milliseconds are cut to
                // whole seconds first, so 06:00 adds 21600 / 86400 = 0.25.
                const double serial = XUtility::excelSerialDate(at.date().day(), at.date().month(), at.date().year())
                    + at.time().msecsSinceStartOfDay() / 1000 / 86400.0;
                sheet->writeNum(row, 0, serial, formats.dateTime);
                ExportWorkbook::writeText(
                    sheet, row, 1,
                    g_AppData ? g_AppData->m_MeasurementMethodList.m_IDToName.value(values.at(MethodID)) : QString());
            }
        }
        // A result of an analyte not in analyteIDs writes no value, but its sample key has already
        // claimed a row.
        const int column = analyteIDs.indexOf(values.at(AnalyteID));
        if (column < 0)
            continue;
        const int row = found.value();
        // A measured value is written rounded to three decimals. With no value and no detection
        // limit, the qualifier's name from m_DBQualifierNameList is written. Otherwise the cell
        // reads "ND (" + qualifier from m_DBQualifierList + " " + limit + ")", e.g. "ND (Q 0.5)".
        if (!values.at(Value).isEmpty()) {
            sheet->writeNum(row, 2 + column, XUtility::roundToDecimals(values.at(Value).toDouble(), 3));
        } else if (values.at(DetectionLimit).isEmpty()) {
            ExportWorkbook::writeText(
                sheet, row, 2 + column,
                g_AppData ? g_AppData->m_DBQualifierNameList.m_IDToName.value(values.at(QualifierID)) : QString());
        } else {
            const QString qualifier =
                g_AppData ? g_AppData->m_DBQualifierList.m_IDToName.value(values.at(QualifierID)) : QString();
            sheet->writeStr(row, 2 + column,
                            QStringLiteral("ND (") + qualifier + QLatin1Char(' ') + values.at(DetectionLimit)
                                + QLatin1Char(')'));
        }
    }
}
