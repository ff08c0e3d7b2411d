// The GeoTracker viewers' "Wells" table: its set-up, the cells of a well, the row lookups, the
// pickers, sorting and curve symbols, and the wells sheet of the viewers' workbooks.
#include "layers/envsites/GTWellTable.h"

#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ComboBoxDelegate.h"
#include "charts/ExportWorkbook.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/SiteTableRows.h"
#include "charts/ViewerChartOptions.h"
#include "charts/XColorPicker.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/XTimeSeriesPlot.h"
#include "layers/envsites/GTWellRecord.h"
#include "platform/QtColorPicker.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"

#include <QGridLayout>
#include <QHeaderView>

#include <qwt_symbol.h>

// Member pointers that select the level viewer's four curve fields of a record, or with
// QualityFields the quality viewer's. fillRow, applyCellChange and the viewer read and write
// through them, so one code path serves both viewers.
const GTWellTable::CurveFields GTWellTable::LevelFields = { &GTWellRecord::m_GWLCurveShown, &GTWellRecord::m_GWLColor,
    &GTWellRecord::m_GWLSymbol, &GTWellRecord::m_GWLSymbolColor };
const GTWellTable::CurveFields GTWellTable::QualityFields = { &GTWellRecord::m_GWQCurveShown,
    &GTWellRecord::m_GWQColor, &GTWellRecord::m_GWQSymbol, &GTWellRecord::m_GWQSymbolColor };

// The position of each name is the stored symbol number (0 for "None" up to 8 for "Cross"). It is
// also the value of the Symbol column's combo, so reordering the list changes what stored numbers
// mean.
QStringList GTWellTable::symbolNames()
{
    return { QObject::tr("None"), QObject::tr("Circle"), QObject::tr("Square"), QObject::tr("Diamond"),
        QObject::tr("Star"), QObject::tr("Hexagon"), QObject::tr("Triangle"), QObject::tr("Downward Triangle"),
        QObject::tr("Cross") };
}

std::optional<int> GTWellTable::chooseSymbol(QWidget* parent, const QStringList& names)
{
    bool ok = false;
    const QString choice =
        XPrompt::getItem(parent, QObject::tr("Curve Symbol"), QObject::tr("Symbol:"), names, 0, false, &ok);
    // ok is false when the prompt is cancelled.
    if (!ok || choice.isEmpty())
        return std::nullopt;
    // Choosing "Square" from symbolNames() returns 2.
    return names.indexOf(choice);
}

XTableWidget* GTWellTable::create(QWidget* parent, const QList<int>& widths)
{
    auto* table = new XTableWidget(parent);
    configure(table, { QObject::tr("On"), QObject::tr("Line Color"), QObject::tr("Symbol"), QObject::tr("Symbol Color"),
        QObject::tr("Well ID"), QObject::tr("Well Name"), QObject::tr("Longitude"), QObject::tr("Latitude"),
        QObject::tr("County") }, widths);
    // The grid is created on the parent, and the table fills its only cell.
    auto* grid = new QGridLayout(parent);
    grid->addWidget(table, 0, 0);
    return table;
}

void GTWellTable::configure(XTableWidget* table, const QStringList& headers, const QList<int>& widths)
{
    table->setColumnCount(headers.size());
    table->setLineWidth(1);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalHeaderLabels(headers);
    // Stops at the shorter list: extra widths are ignored, and columns without a width keep the
    // default.
    for (int column = 0; column < headers.size() && column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
    table->setItemDelegate(new SingleRowBackgroundDelegate(table));
    table->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    auto* symbols = new ComboBoxDelegate(table);
    const QStringList names = symbolNames();
    // Each combo item pairs the shown name with its index, e.g. ("Diamond", 3), so the cell stores
    // the number.
    for (int i = 0; i < names.size(); ++i)
        symbols->m_Items << qMakePair(QVariant(names.at(i)), QVariant(i));
    table->setItemDelegateForColumn(SymbolColumn, symbols);
    // The header item of column 0 exists only because setHorizontalHeaderLabels created it above,
    // so headers must not be empty.
    table->horizontalHeaderItem(OnColumn)->setIcon(QIcon(QStringLiteral(":/images/onoff.png")));
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setHighlightSections(false);
}

QString GTWellTable::wellName(const GTWellRecord& well)
{
    // A global id "A1" and name "MW-2" give "A1:MW-2".
    return well.m_GlobalID + QLatin1Char(':') + well.m_WellName;
}

QString GTWellTable::degreesText(double value)
{
    // Rounded first, then printed with exactly six decimals: -121.5 becomes "-121.500000".
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, 6), 0, 'f', 6);
}

void GTWellTable::fillRow(XTableWidget* table, int row, const GTWellRecord& well, const CurveFields& fields)
{
    // The member pointers are applied to the record; with LevelFields this reads m_GWLCurveShown,
    // m_GWLColor, m_GWLSymbol and m_GWLSymbolColor.
    fillCurveCells(table, row, well.*fields.shown, well.*fields.line, well.*fields.symbol, well.*fields.fill);
    // The five texts land in columns 4 to 8 in this order. The id is the decimal m_WellID, the
    // same text that rowOf searches for and that keys the collection's well map.
    fillTextCells(table, row, { QString::number(well.m_WellID), wellName(well), degreesText(well.m_Longitude),
        degreesText(well.m_Latitude), well.m_County });
}

void GTWellTable::fillCurveCells(XTableWidget* table, int row, int shown, const QColor& line, int symbol,
                                 const QColor& fill)
{
    SiteTableRows::fillCurveCells(table, row, shown, line, symbol, fill);
}

void GTWellTable::fillTextCells(XTableWidget* table, int row, const QStringList& texts)
{
    SiteTableRows::fillTextCells(table, row, WellIdColumn, texts);
}

QString GTWellTable::wellID(const XTableWidget* table, int row)
{
    return SiteTableRows::idAt(table, row, WellIdColumn);
}

int GTWellTable::rowOf(const XTableWidget* table, const QString& wellID)
{
    return SiteTableRows::rowOf(table, wellID, WellIdColumn);
}

void GTWellTable::renumberPickers(XTableWidget* table)
{
    SiteTableRows::renumberColorCells(table, LineColorColumn, SymbolColorColumn);
}

QColor GTWellTable::pickerColor(const XTableWidget* table, int row, int column)
{
    auto* cell = qobject_cast<XColorPicker*>(table->cellWidget(row, column));
    return cell ? cell->m_Picker->currentColor() : QColor();
}

void GTWellTable::applyCellChange(XTableWidget* table, int row, int column, GTWellRecord& well,
                                  const CurveFields& fields, const CurveActions& chart)
{
    // Without a plot or zoomer, the edit stays in the table only: the record is not updated
    // either.
    XScrollZoomer* zoomer = chart.plot ? chart.plot->m_Zoomer : nullptr;
    if (!zoomer)
        return;
    // Curves are looked up by the decimal id text.
    const QString id = QString::number(well.m_WellID);
    switch (column) {
    case OnColumn:
        // The cell's value becomes the record's shown flag; any nonzero value counts as shown.
        well.*fields.shown = table->item(row, column)->data(Qt::EditRole).toInt();
        if (well.*fields.shown)
            zoomer->setCurrentCurve(chart.draw(id));
        else
            chart.remove(id);
        // Zoom index 0 means not zoomed in. The axes are then rescaled and the zoom base reset so
        // that zooming out returns to the new extent. While zoomed in, the view is kept and only
        // replotted.
        if (zoomer->zoomRectIndex() == 0) {
            chart.rescale();
            zoomer->setZoomBase(true);
        } else {
            chart.plot->replot();
        }
        break;
    case LineColorColumn:
        // Reads the colour from the cell's picker widget; a cell without a picker gives an invalid
        // colour.
        well.*fields.line = pickerColor(table, row, column);
        // A shown curve is removed and drawn again with the new colour. A hidden one only keeps
        // the colour in the record for its next drawing.
        if (well.*fields.shown) {
            chart.remove(id);
            zoomer->setCurrentCurve(chart.draw(id));
            chart.plot->replot();
        }
        break;
    case SymbolColumn:
        well.*fields.symbol = table->item(row, column)->data(Qt::EditRole).toInt();
        // The invalid QColor leaves the fill as it is; only the style changes.
        if (well.*fields.shown)
            restyleSymbol(chart.find(id), XDataViewerDialog::toQwtSymbolStyle(well.*fields.symbol), QColor());
        chart.plot->replot();
        break;
    case SymbolColorColumn:
        well.*fields.fill = pickerColor(table, row, column);
        if (well.*fields.shown)
            restyleSymbol(chart.find(id), -1, well.*fields.fill);
        chart.plot->replot();
        break;
    default:
        break;
    }
}

void GTWellTable::sortKeepingWell(XTableWidget* table, int column, bool descending, const QString& wellID)
{
    table->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Selection is cleared because sorting moves rows away from the selected positions.
    table->clearSelection();
    // The colour pickers keep row numbers that sorting has made stale, so they are renumbered
    // before the well's row is looked up.
    renumberPickers(table);
    // For an empty id or one not in the table, no row is selected, but focus still moves to the
    // table.
    const int row = wellID.isEmpty() ? -1 : rowOf(table, wellID);
    if (row >= 0) {
        table->setCurrentCell(row, OnColumn);
        table->selectRow(row);
    }
    table->setFocus();
}

void GTWellTable::restyleSymbol(XPlotCurve* curve, int style, const QColor& fill)
{
    ViewerChartOptions::restyleSymbol(curve, style, fill);
}

QList<const GTWellRecord*> GTWellTable::exportedWells(const QMap<QString, GTWellRecord>& wells,
                                                      const QString& pickedID)
{
    QList<const GTWellRecord*> exported;
    // QMap iterates in ascending key text, which gives the export its order.
    for (auto it = wells.cbegin(); it != wells.cend(); ++it) {
        // The picked well is included even when it is not selected; a well that is both selected
        // and picked appears once.
        if (it->m_Selected || it.key() == pickedID)
            exported << &it.value();
    }
    return exported;
}

void GTWellTable::writeWellsSheet(SpreadsheetBook& book, const QList<const GTWellRecord*>& wells,
                                  SpreadsheetFormat* header)
{
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Wells"));
    // If the book cannot add the sheet, nothing is written.
    if (!sheet)
        return;
    sheet->setCol(0, 4, 20);
    // The titles go into row 0 in the header format; unlike the table's headers, they are not
    // translated.
    const QStringList titles = { QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude"), QStringLiteral("County") };
    for (int column = 0; column < titles.size(); ++column)
        sheet->writeStr(0, column, titles.at(column), header);
    int row = 1;
    for (const GTWellRecord* well : wells) {
        // The id and name are written as text. Longitude and latitude are written as numbers
        // rounded to six decimals, not as the table's formatted text.
        ExportWorkbook::writeText(sheet, row, 0, QString::number(well->m_WellID));
        ExportWorkbook::writeText(sheet, row, 1, wellName(*well));
        sheet->writeNum(row, 2, XUtility::roundToDecimals(well->m_Longitude, 6));
        sheet->writeNum(row, 3, XUtility::roundToDecimals(well->m_Latitude, 6));
        ExportWorkbook::writeText(sheet, row, 4, well->m_County);
        ++row;
    }
}
