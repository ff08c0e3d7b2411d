/*
 * Chooses the spreadsheet kind by the name's suffix, ignoring case: "xls" gives the Xls kind; any
 * other name not ending ".xlsx" gets ".xlsx" appended, e.g. "report.txt" becomes
 * "report.txt.xlsx".
 */
#include "app/XUtility.h"

#include "platform/SpreadsheetBook.h"

#include <QFileInfo>

std::unique_ptr<SpreadsheetBook> XUtility::createExcelBook(QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return std::make_unique<SpreadsheetBook>(SpreadsheetBook::Kind::Xls);
    if (suffix != QLatin1String("xlsx"))
        fileName += QStringLiteral(".xlsx");
    return std::make_unique<SpreadsheetBook>(SpreadsheetBook::Kind::Xlsx);
}
