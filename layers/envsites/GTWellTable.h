#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GTWellRecord;
class SpreadsheetBook;
class SpreadsheetFormat;
class XPlotCurve;
class XTableWidget;
class XTimeSeriesPlot;
class QWidget;

// The "Wells" table that both GeoTracker viewers (levels and quality) keep of the collection's wells
// in the viewer: nine columns ("On", line colour, symbol, symbol colour, id, name, longitude,
// latitude, county), one row per well keyed by the id text in column 4, each viewer with its own
// curve settings of the well record. Also the "Wells" sheet of both viewers' workbooks.
class GTWellTable
{
public:
    GTWellTable() = delete;

    enum Column : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, WellNameColumn,
        LongitudeColumn, LatitudeColumn, CountyColumn, ColumnCount
    };

    // The curve settings of one viewer in the well record.
    struct CurveFields {
        int GTWellRecord::*shown;
        QColor GTWellRecord::*line;
        int GTWellRecord::*symbol;
        QColor GTWellRecord::*fill;
    };
    static const CurveFields LevelFields;
    static const CurveFields QualityFields;

    // What the table's edits do to a viewer's chart: draw a well's curve (null when it has none),
    // remove it, find it, and scale the axes to the curves.
    struct CurveActions {
        XTimeSeriesPlot* plot = nullptr;
        std::function<XPlotCurve*(const QString&)> draw;
        std::function<void(const QString&)> remove;
        std::function<XPlotCurve*(const QString&)> find;
        std::function<void()> rescale;
    };
    // An edit of the well's row: "On" draws or removes the curve (rescaled while not zoomed in),
    // a line colour draws a shown curve again, a symbol or its colour restyles the curve; the
    // record takes the value; a drawn curve becomes the zoomer's current one.
    static void applyCellChange(XTableWidget* table, int row, int column, GTWellRecord& well,
                                const CurveFields& fields, const CurveActions& chart);

    // The nine symbol names, index as XDataViewerDialog::toQwtSymbolStyle takes it.
    static QStringList symbolNames();
    // "Curve Symbol": the index of the name chosen among names (-1 for a name not
    // among them); none when the choice was cancelled or empty.
    static std::optional<int> chooseSymbol(QWidget* parent, const QStringList& names);
    // A table on the parent (in a grid layout of its own) with the nine headers (column 0 with
    // the "On" icon), the widths, the row delegate, the symbol combo of column 2, whole-row single
    // selection and movable header sections.
    static XTableWidget* create(QWidget* parent, const QList<int>& widths);
    // The same set-up on a table that exists, with its own headers (their number is the column
    // count; column 4 keeps the site's id): the NWIS viewers' site table.
    static void configure(XTableWidget* table, const QStringList& headers, const QList<int>& widths);
    // The nine cells of the well in the row, 26 pixels high.
    static void fillRow(XTableWidget* table, int row, const GTWellRecord& well, const CurveFields& fields);
    // The first four cells of a row: the "On" box, the line-colour picker, the symbol number and
    // the symbol-colour picker.
    static void fillCurveCells(XTableWidget* table, int row, int shown, const QColor& line, int symbol,
                               const QColor& fill);
    // Read-only texts from column 4 on; the row 26 pixels high.
    static void fillTextCells(XTableWidget* table, int row, const QStringList& texts);
    static QString wellID(const XTableWidget* table, int row);
    // The first row of the id; -1 when none.
    static int rowOf(const XTableWidget* table, const QString& wellID);
    // The colour pickers of columns 1 and 3 take their rows' numbers again.
    static void renumberPickers(XTableWidget* table);
    static QColor pickerColor(const XTableWidget* table, int row, int column);
    // Sorts by the column and makes the row of the well current and selected again.
    static void sortKeepingWell(XTableWidget* table, int column, bool descending, const QString& wellID);
    // The curve's symbol with another style (style >= 0) or fill (valid colour); nothing for a curve
    // without a symbol.
    static void restyleSymbol(XPlotCurve* curve, int style, const QColor& fill);
    // The degrees with six decimals.
    static QString degreesText(double value);
    static QString wellName(const GTWellRecord& well);

    // The wells a workbook holds: the selected ones and the picked one, in map order (the text
    // order of their ids, "100" before "99").
    static QList<const GTWellRecord*> exportedWells(const QMap<QString, GTWellRecord>& wells, const QString& pickedID);
    // The first sheet of a workbook: the wells' ids, names, positions and counties.
    static void writeWellsSheet(SpreadsheetBook& book, const QList<const GTWellRecord*>& wells,
                                SpreadsheetFormat* header);
};
