// The property table of a vegetation-index layer: the figures of the picked cell over the time span
// and the current time step, and its three collapsible sections.
#include "layers/basemaps/XNDVIPropertyTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

#include <QHeaderView>
#include <QPixmap>

namespace {

// Every figure starts as this placeholder and is replaced only when its list has an entry.
const QString kNdviMissing = QStringLiteral("--");

// The observations, minimum, maximum and average of entry k of one set of per-cell lists ("--" for
// a cell not in the lists, and the three values also without an observation).
struct NdviCellFigures
{
    QString count = kNdviMissing;
    QString min = kNdviMissing;
    QString max = kNdviMissing;
    QString mean = kNdviMissing;
};

// k comes from indexOf, so -1 for a cell without observations gives "--" everywhere. A count of 0
// shows "0" and keeps the other three as "--". Each list's length is checked on its own. The mean
// is rounded to 3 decimals before formatting: sum 1.5 over 4 observations shows 0.375.
NdviCellFigures ndviCellFigures(int k, const QVector<int>& counts, const QVector<double>& mins,
                                const QVector<double>& maxs, const QVector<double>& sums, int meanPrecision)
{
    NdviCellFigures figures;
    if (k < 0 || k >= counts.size())
        return figures;
    const int count = counts.at(k);
    figures.count = QString::number(count);
    if (count < 1)
        return figures;
    if (k < mins.size())
        figures.min = QString::number(mins.at(k), 'G', 15);
    if (k < maxs.size())
        figures.max = QString::number(maxs.at(k), 'G', 15);
    if (k < sums.size())
        figures.mean = QString::number(XUtility::roundToDecimals(sums.at(k) / count, 3), 'G', meanPrecision);
    return figures;
}

} // namespace

XNDVIPropertyTable::XNDVIPropertyTable(XNDVIItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_item(item)
{
    setColumns(tr("Property"), tr("Value"));
    setWordWrap(false);
    // Clicks go through this class's CellClicked, which filters rows before the base handles them.
    connect(this, &QTableWidget::cellClicked, this, &XNDVIPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

// Each section header row maps to entries 1 to 3 of the data object's open flags, so the open
// state lives with the layer's data rather than the table. Other rows have no flag.
bool* XNDVIPropertyTable::sectionFlag(int sectionRow) const
{
    ZNDVI* d = m_item ? m_item->m_ndviData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionOpen[1];
    case SpanSectionRow: return &d->m_SectionOpen[2];
    case StepSectionRow: return &d->m_SectionOpen[3];
    default: return nullptr;
    }
}

int XNDVIPropertyTable::sectionEnd(int sectionRow) const
{
    // Each section runs up to the next header row; the last runs to RowCount.
    return sectionRow == GeneralRow ? SpanSectionRow : sectionRow == SpanSectionRow ? StepSectionRow : RowCount;
}

void XNDVIPropertyTable::CellClicked(int row, int column)
{
    // Clicks on rows past the current row count are ignored.
    if (row < rowCount())
        XPropertyTableWidget::CellClicked(row, column);
}

void XNDVIPropertyTable::showFeature(const QString& featureId)
{
    bool ok = false;
    const int cell = featureId.toInt(&ok, 10);
    // An id that is not a decimal number becomes -1, which shows the remembered cell again.
    showCell(ok ? cell : -1);
}

void XNDVIPropertyTable::refreshFeature()
{
    // Redraws the remembered cell, for example with the figures of a new time step.
    showCell(-1);
}

void XNDVIPropertyTable::showCell(int cell)
{
    ZNDVI* d = m_item ? m_item->m_ndviData : nullptr;
    // Nothing is drawn while the table closes, without data, or while the item is hidden in the
    // tree.
    if (m_Closing || !d || !m_item->isCheckedUpToRoot())
        return;
    if (cell < 0)
        cell = m_currentCell;
    else
        m_currentCell = cell;
    // If no cell was ever picked, the table is left as it is.
    if (cell < 0)
        return;
    const NDVIGridData& grid = d->m_Grid;
    const int k = grid.cellIndices.indexOf(cell);
    const NdviCellFigures span = ndviCellFigures(k, grid.cellCount, grid.cellMin, grid.cellMax, grid.cellSum, 15);
    const NdviCellFigures step =
        ndviCellFigures(k, grid.stepCellCount, grid.stepCellMin, grid.stepCellMax, grid.stepCellSum, 12);

    // The table is rebuilt in full on every call.
    setRowCount(RowCount);
    setColumnCount(2);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    const auto row = [&](int r, const QString& label, const QString& value, const QString& tip = QString()) {
        setReadOnlyItemWithToolTip(r, 0, label, true, tip, &nothing);
        setReadOnlyItemWithToolTip(r, 1, value, true, tip);
    };
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    setSectionItem(GeneralRow, tr("General"), true);
    // A grid without columns has no column and row of a cell.
    row(ColumnRowRow, tr("Column/Row"),
        grid.ncols > 0 ? QStringLiteral("%1/%2").arg(cell % grid.ncols).arg(cell / grid.ncols)
                       : QStringLiteral("%1/%1").arg(kNdviMissing),
        tr("Column/Row of the highlighted cell"));
    // The shaded area is rounded to 3 decimals and printed in square kilometres.
    row(ShadedAreaRow, tr("Shaded Area"),
        QStringLiteral("%1 [KM^2]").arg(QString::number(XUtility::roundToDecimals(d->m_ShadedArea, 3), 'G', 9)),
        tr("Area of the shaded region"));

    setSectionItem(SpanSectionRow, tr("Time Span"), true);
    row(SpanRangeRow, tr("Range"),
        d->m_SpanStart.date().toString(dateForm) + QStringLiteral(" - ") + d->m_SpanEnd.date().toString(dateForm),
        tr("This is the time frame for which the grid data\nhas been aggregated and can be displayed."));
    row(SpanCountRow, tr("Number of Observations"), span.count);
    row(SpanMinRow, tr("Min value at the Cell"), span.min);
    row(SpanMaxRow, tr("Max value at the Cell"), span.max);
    row(SpanMeanRow, tr("Average at the Cell"), span.mean);

    setSectionItem(StepSectionRow, tr("Time Step"), true);
    row(StepRangeRow, tr("Range"),
        g_AppData ? g_AppData->m_StartDate.toString(dateForm) + QStringLiteral(" - ")
                + g_AppData->m_EndDate.toString(dateForm)
                  : QString(),
        tr("The range of the current time step."));
    row(StepCountRow, tr("Number of Observations"), step.count);
    row(StepMinRow, tr("Min value at the Cell"), step.min);
    row(StepMaxRow, tr("Max value at the Cell"), step.max);
    row(StepMeanRow, tr("Average at the Cell"), step.mean);

    // Once every row exists, each section's open flag is applied to its rows.
    for (int section : { int(GeneralRow), int(SpanSectionRow), int(StepSectionRow) })
        applySection(section);
}
