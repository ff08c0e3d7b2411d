/*
 * Holds one layer's attribute table, filled by the data object at construction and on refresh, and
 * writes it to a spreadsheet on request. AttributeTableDialog reads the coordinate, id, hidden and
 * numeric column settings that the model carries after filling.
 */
#include "framework/AttributeTableModel.h"

#include "app/GAppData.h"
#include "app/SavedFileOpening.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/ZObjectData.h"
#include "platform/SpreadsheetBook.h"

AttributeTableModel::AttributeTableModel(ZObjectData* data)
    : XBaseTableModel(nullptr)
    , m_Data(data)
{
    fill();
}

void AttributeTableModel::fill()
{
    // The fill happens inside a reset so attached views drop their rows and read them again. With
    // no data object nothing is filled, yet the model is still marked filled and loaded.
    beginResetModel();
    if (m_Data)
        m_Data->FillAttributeTable(this);
    endResetModel();
    m_Filled = true;
    m_Loaded = true;
}

int AttributeTableModel::columnCount(const QModelIndex& parent) const
{
    // Cells have no children, which keeps the table flat.
    if (parent.isValid())
        return 0;
    return m_HeaderTexts.size();
}

bool AttributeTableModel::refresh()
{
    fill();
    return true;
}

bool AttributeTableModel::validate(const QModelIndex& index, const QVariant& value)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    // Returning false refuses every edit.
    return false;
}

void AttributeTableModel::exportToExcel()
{
    QWidget* parent = GAppData::dialogParent();
    QString filter = tr("Excel Workbook (*.xlsx)");
    QString fileName = XPrompt::getSaveFileName(parent, tr("Save File"), QString(),
        tr("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"), &filter);
    // An empty name means the user cancelled. A book that cannot be created ends the export
    // without a message.
    if (fileName.isEmpty())
        return;
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    if (!book)
        return;

    bool waiting = XUtility::setWaitCursor();
    SpreadsheetFont* headerFont = book->addFont();
    headerFont->setBold(true);
    SpreadsheetFormat* headerFormat = book->addFormat();
    headerFormat->setFont(headerFont);
    headerFormat->setBorder(SpreadsheetFormat::BorderThin);
    headerFormat->setFillPattern(SpreadsheetFormat::FillSolid);
    headerFormat->setPatternForegroundColor(13);    // yellow
    headerFormat->setAlignH(SpreadsheetFormat::AlignHCenter);
    headerFormat->setAlignV(SpreadsheetFormat::AlignVCenter);
    headerFormat->setWrap(true);

    // A cell the book refuses (beyond the rows of the format) ends the
    // export with the book's reason rather than a silently shortened file.
    bool complete = false;
    if (SpreadsheetSheet* sheet = book->addSheet(QStringLiteral("Sheet1"))) {
        const int columns = columnCount();
        const int rows = rowCount();
        complete = true;
        // Sheet columns are counted apart from model columns so hidden ones leave no gaps. With
        // column 1 of columns 0–3 hidden, model columns 0, 2 and 3 land in sheet columns 0, 1 and
        // 2.
        int sheetColumn = 0;
        for (int column = 0; column < columns && complete; ++column) {
            if (m_HiddenColumns.contains(column))
                continue;
            complete = sheet->writeStr(0, sheetColumn++, m_HeaderTexts.value(column), headerFormat);
        }
        for (int row = 0; row < rows && complete; ++row) {
            sheetColumn = 0;
            for (int column = 0; column < columns && complete; ++column) {
                if (m_HiddenColumns.contains(column))
                    continue;
                // Model row r goes to sheet row r + 1, under the header, and rows follow the
                // model's order, not the view's sort.
                const QVariant cell = m_Cells.value(cellIndex(row, column));
                if (m_NumericColumns.contains(column))
                    complete = sheet->writeNum(row + 1, sheetColumn++, cell.toDouble());
                else
                    complete = sheet->writeStr(row + 1, sheetColumn++, cell.toString());
            }
        }
    }
    // The cursor is put back before any message box appears.
    XUtility::restoreCursor(waiting);

    // A missing sheet, a refused cell or a failed save all end in the book's error message.
    if (complete && book->save(fileName)) {
        SavedFileOpening::open(parent, GAppData::applicationName(), fileName);
        return;
    }
    XPrompt::critical(parent, GAppData::applicationName(), book->errorMessage(),
        QMessageBox::Ok);
}
