// Column set-up, coordinate texts and the tab-separated file of the
// environmental-site layers.
#include "layers/envsites/EnvSiteTables.h"

#include "app/TsvFileExport.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"

// Rounds first and then prints exactly six decimals, so 34.1234567 becomes "34.123457" and
// -118.2437 becomes "-118.243700".
QString EnvSiteTables::coordinateText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

void EnvSiteTables::setColumns(AttributeTableModel* model, const QStringList& headers, const QList<int>& wideColumns,
    int latitudeColumn, int longitudeColumn)
{
    // The cells are cleared together with the column lists, so the model never keeps rows laid out
    // for an earlier set of columns.
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    model->m_Cells.clear();
    model->m_HeaderTexts = headers;
    model->m_ColumnNames = headers;
    model->m_HeaderToolTips = headers;
    // Each header gets one kind and one width, which keeps both lists aligned with the headers;
    // every index in wideColumns must therefore be below headers.size().
    for (int column = 0; column < headers.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(70);
    }
    for (int column : wideColumns)
        model->m_ColumnWidths[column] = 140;
    model->m_LatitudeColumn = latitudeColumn;
    model->m_LongitudeColumn = longitudeColumn;
    model->m_IdColumn = 0;
    // Column 0 is the id column and starts hidden; only the two coordinate columns are marked
    // numeric.
    model->m_HiddenColumns = QList<int> { 0 };
    model->m_NumericColumns = QList<int> { latitudeColumn, longitudeColumn };
}

void EnvSiteTables::setSiteListColumns(AttributeTableModel* model, const QStringList& headers, int latitudeColumn,
    int longitudeColumn)
{
    // setColumns runs first so the kinds, id column and coordinate columns are in place; the
    // widths are then rewritten to 75 (140 for column 1) and the hidden list is emptied, so column
    // 0 shows.
    setColumns(model, headers, { 1 }, latitudeColumn, longitudeColumn);
    for (int column = 0; column < headers.size(); ++column)
        model->m_ColumnWidths[column] = column == 1 ? 140 : 75;
    model->m_HiddenColumns.clear();
}

void EnvSiteTables::exportTsv(const QStringList& header, const std::function<void(const Line& line)>& writeLines)
{
    // The header is written before any of writeLines' lines; the Line function captures the stream
    // by reference, so it is valid only during this save callback and writeLines must not keep it.
    TsvFileExport::save([&header, &writeLines](QTextStream& out) {
        const Line line = [&out](const QStringList& fields) { TsvFileExport::writeLine(out, fields); };
        line(header);
        writeLines(line);
    });
}
