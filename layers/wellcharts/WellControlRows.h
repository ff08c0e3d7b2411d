#pragma once

#include <QList>
#include <QStringList>

class QColor;
class QTableWidget;
class WellData;
class XTableWidget;
class ZStationData;

// The control-table rows that the well viewers share: the sixteen columns (check, line colour,
// symbol, symbol colour, then the well's id, alias, name, position, frequency, owner and lengths in
// the user's unit), their labels and widths. Each viewer passes the display set of its own chart.
class WellControlRows
{
public:
    WellControlRows() = delete;

    enum Column : int { Check, LineColor, Symbol, SymbolColor, WellId, Alias, ColumnCount = 16 };

    static QList<int> columnWidths();
    // The two colour columns drawn and edited through a colour-cell delegate.
    static void setUpColorColumns(XTableWidget* table);
    // The colour a colour cell shows; invalid without one.
    static QColor cellColor(const QTableWidget* table, int row, int column);
    // The colour cell shows the colour, without reporting an edit.
    static void setCellColor(QTableWidget* table, int row, int column, const QColor& color);
    // From the well id on: the labels, and the cells' texts of one well.
    static QStringList wellLabels(const ZStationData* collection);
    static QStringList wellTexts(const WellData& well, const ZStationData& collection);
    // The labels in the user's length unit, the alias column named after the collection's source.
    static QStringList labels(const ZStationData* collection);
    // The row's cells from the well and the viewer's display set; lengths with two decimals, empty
    // for -999999 or a missing unit pair.
    static void fillRow(XTableWidget* table, int row, const WellData& well, const ZStationData& collection,
                        int check, const QColor& lineColor, int symbol, const QColor& symbolColor);
};
