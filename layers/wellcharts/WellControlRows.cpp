// Labels, widths and cells of the well viewers' control-table rows.
#include "layers/wellcharts/WellControlRows.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ColorCellDelegate.h"
#include "charts/QInt32Item.h"
#include "charts/XTableWidget.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/ZStationData.h"

#include <cmath>
#include <optional>

namespace {
// Applied to each row once it has been filled.
constexpr int kWellControlRowHeight = 26;

// A length of the well in the user's units, 2 decimals; empty for -999999 or without a factor.
QString wellControlLength(double value, std::optional<double> factor)
{
    // The test is exact equality with the stored value; a missing factor also gives an empty cell
    // rather than an unconverted number.
    if (value == -999999.0 || !factor)
        return QString();
    // Rounded to hundredths before printing with two decimals: 100 ft with a factor of 0.3048
    // gives "30.48".
    return QString::number(std::round(value * *factor * 100.0) / 100.0, 'f', 2);
}
} // namespace

QList<int> WellControlRows::columnWidths()
{
    // Sixteen widths: four for the control columns and twelve for the well columns, in label
    // order.
    return { 24, 70, 70, 70, 70, 70, 150, 70, 70, 120, 70, 100, 100, 70, 100, 100 };
}

QStringList WellControlRows::labels(const ZStationData* collection)
{
    // The four control labels come before the well labels, in the same order as the columns.
    return QStringList { QObject::tr("On"), QObject::tr("Line\nColor"), QObject::tr("Symbol"),
               QObject::tr("Symbol\nColor") }
        + wellLabels(collection);
}

QStringList WellControlRows::wellLabels(const ZStationData* collection)
{
    const QString unit = XWLPlot::lengthUnitLabel();
    // The alias column's header is the name of the collection's alias source; it is empty without
    // app data or a collection.
    const QString alias = g_AppData && collection
        ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(
              QString::number(collection->m_FilterOptions.m_AliasSourceID))
        : QString();
    // This order must match the texts built by wellTexts, which fill the columns from WellId
    // onward.
    return {
        QObject::tr("Well ID"), alias, QObject::tr("Well Name"), QObject::tr("Longitude"), QObject::tr("Latitude"),
        QObject::tr("WL Measurement\nFrequency"), QObject::tr("Owner"),
        QObject::tr("Ground Surface\nElevation %1").arg(unit), QObject::tr("Reference Point\nElevation %1").arg(unit),
        QObject::tr("Well\nDepth %1").arg(unit), QObject::tr("Min Perforated\nDepth %1").arg(unit),
        QObject::tr("Max Perforated\nDepth %1").arg(unit)
    };
}

QStringList WellControlRows::wellTexts(const WellData& well, const ZStationData& collection)
{
    const QString id = QString::number(well.WellID);
    // The length factor is looked up per well, so wells in one table can have different stored
    // units.
    const std::optional<double> factor = collection.lengthConversionFactor(id);
    double latitude = 0.0;
    double longitude = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    // The well's map coordinates are converted to latitude and longitude, each then rounded to 6
    // decimals.
    XUtility::mercatorToGeodetic(well.MapX, well.MapY, wgs84, &latitude, &longitude, wgs84);
    return {
        id, collection.m_AliasList.m_IDToName.value(id), well.WellName,
        QString::number(std::round(longitude * 1e6) / 1e6, 'f', 6),
        QString::number(std::round(latitude * 1e6) / 1e6, 'f', 6),
        ZStationData::attributeName(well.FrequencyID, 1), well.Owner,
        wellControlLength(well.GSElevation, factor), wellControlLength(well.RPElevation, factor),
        wellControlLength(well.WellDepth, factor), wellControlLength(well.MinPerforatedDepth, factor),
        wellControlLength(well.MaxPerforatedDepth, factor)
    };
}

void WellControlRows::setUpColorColumns(XTableWidget* table)
{
    // One delegate, parented to the table, serves both colour columns.
    auto* colors = new ColorCellDelegate(table);
    table->setItemDelegateForColumn(LineColor, colors);
    table->setItemDelegateForColumn(SymbolColor, colors);
}

QColor WellControlRows::cellColor(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    // An empty cell gives an invalid QColor.
    return item ? item->data(ColorCellDelegate::ColorRole).value<QColor>() : QColor();
}

void WellControlRows::setCellColor(QTableWidget* table, int row, int column, const QColor& color)
{
    // Signals are blocked so that storing a colour emits no item change, and the earlier blocking
    // state is restored, so a caller that had blocked signals keeps them blocked.
    const bool wasBlocked = table->blockSignals(true);
    QTableWidgetItem* item = table->item(row, column);
    // A missing item is created, so this works on a fresh row as well as on one already filled.
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setData(ColorCellDelegate::ColorRole, color);
    table->blockSignals(wasBlocked);
}

void WellControlRows::fillRow(XTableWidget* table, int row, const WellData& well, const ZStationData& collection,
                              int check, const QColor& lineColor, int symbol, const QColor& symbolColor)
{
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

    auto* checkItem = new QInt32Item(check, QString());
    checkItem->setFlags(shown | Qt::ItemIsUserCheckable);
    table->setItem(row, Check, checkItem);
    setCellColor(table, row, LineColor, lineColor);
    auto* symbolItem = new QTableWidgetItem;
    // The symbol number is stored as text in the edit role.
    symbolItem->setData(Qt::EditRole, QString::number(symbol));
    table->setItem(row, Symbol, symbolItem);
    setCellColor(table, row, SymbolColor, symbolColor);

    const QStringList texts = wellTexts(well, collection);
    // The well texts fill consecutive columns starting at WellId, so their order must follow the
    // column order.
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setFlags(shown);
        table->setItem(row, WellId + i, item);
    }
    table->setRowHeight(row, kWellControlRowHeight);
}
