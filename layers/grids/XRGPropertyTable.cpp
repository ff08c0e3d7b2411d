// The property table of a rectilinear grid layer: the figures of the picked area cell, their units
// by the grid's unit id and the user's unit system, and the three collapsible sections.
#include "layers/grids/XRGPropertyTable.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/XRGItem.h"
#include "layers/grids/ZRG.h"

#include <QMetaEnum>
#include <QPixmap>

#include <algorithm>

namespace {

// The figures of one cell as the table shows them.
struct RGCellFigures
{
    // showCell fills both areas by dividing by 1e6, so they start in km^2. rgConvert switches the
    // numbers and areaUnit to acres together.
    double cellArea = 0.0;
    double shadedArea = 0.0;
    double spanMean = 0.0;
    double stepMean = 0.0;
    QString areaUnit = QStringLiteral("km^2");
    QString valueUnit;
    // This stays empty unless a length unit has no factor. The averages then keep the grid's own
    // abbreviation, and this text becomes their tool tip.
    QString valueGap;   // the pair the unit table lacks, told in the averages' tool tips
};

// The averages by the formula, leaving an average at NODATA as it is.
template <typename Formula>
void rgConvertMeans(RGCellFigures& f, double nodata, Formula formula)
{
    // Only the two averages go through the formula. A mean equal to nodata is kept so that
    // rgAverage can still print N/A for it.
    for (double* value : { &f.spanMean, &f.stepMean }) {
        if (*value != nodata)
            *value = formula(*value);
    }
}

// Units of a service grid under unit system 1 (US customary) or 2 (metric); other systems leave
// values and unit as they are. A length pair the unit table lacks leaves the averages unconverted
// under their own unit.
void rgConvert(RGCellFigures& f, int unit, int system, double nodata)
{
    // Any other system id leaves every figure and the abbreviation untouched. This includes 0,
    // which is used when nobody is signed in.
    if (system != 1 && system != 2)
        return;
    const bool us = system == 1;
    if (us) {
        f.cellArea *= GridPropertyTable::AcresPerKm2;
        f.shadedArea *= GridPropertyTable::AcresPerKm2;
        f.areaUnit = QStringLiteral("acre");
    }
    const QString degree = QString(QChar(0x00B0));
    const QString micro = QString(QChar(0x00B5));
    if (unit == 6) {
        f.valueUnit = QStringLiteral("mg/L");
    } else if (unit == 8) {
        f.valueUnit = QStringLiteral("%1%2").arg(micro, QStringLiteral("g/L"));
    } else if (unit == 9) {
        // Under system 1 the averages of unit 9 go through v * 1.8 + 32, so 20 becomes 68. Under
        // system 2 they stay as stored.
        f.valueUnit = QStringLiteral("%1%2").arg(degree, us ? QStringLiteral("F") : QStringLiteral("C"));
        if (us)
            rgConvertMeans(f, nodata, [](double v) { return v * 1.8 + 32.0; });
    } else if (unit == 10) {
        f.valueUnit = QStringLiteral("%1%2").arg(degree, us ? QStringLiteral("F") : QStringLiteral("C"));
        // Unit 10 is the mirror case. System 2 applies (v - 32) * 5 / 9, so 68 becomes 20, and
        // system 1 leaves the values.
        if (!us)
            rgConvertMeans(f, nodata, [](double v) { return (v - 32.0) * 5.0 / 9.0; });
    } else if (unit == 64) {
        f.valueUnit = us ? QStringLiteral("%1%2").arg(micro, QStringLiteral("g/L")) : QStringLiteral("ug/L");
    } else if (unit == 71) {
        f.valueUnit = QStringLiteral("pg/L");
    } else if (GridPropertyTable::lengthUnit(unit)) {
        // The target is a unit id of the conversion table: 93 under system 1, labelled inch, and
        // 105 under system 2, labelled mm.
        const int target = us ? 93 : 105;
        const std::optional<double> factor = UnitFactor::between(unit, target);
        if (!factor) {
            f.valueGap = QStringLiteral("The unit conversion table has no factor from unit %1 to unit %2.")
                             .arg(unit)
                             .arg(target);
            // Returning here keeps the averages and valueUnit as they came in, although the areas
            // may already be in acres.
            return;
        }
        f.valueUnit = us ? QStringLiteral("inch") : QStringLiteral("mm");
        rgConvertMeans(f, nodata, [&factor](double v) { return v * *factor; });
    } else {
        f.valueUnit = QStringLiteral("-");
    }
}

QString rgArea(double value, const QString& unit)
{
    // The value is rounded to four decimals and printed with up to 15 significant digits, so
    // 0.123456 km^2 prints as "0.1235 [km^2]".
    return QStringLiteral("%1 [%2]").arg(QString::number(XUtility::roundToDecimals(value, 4), 'G', 15), unit);
}

QString rgAverage(double value, double nodata, const QString& unit)
{
    if (value == nodata)
        return QStringLiteral("N/A");
    return QStringLiteral("%1 [%2]").arg(QString::number(XUtility::roundToDecimals(value, 3), 'G', 9), unit);
}

} // namespace

XRGPropertyTable::XRGPropertyTable(XRGItem* item, QWidget* parent)
    : GridPropertyTable(SpanSectionRow, StepSectionRow, RowCount, parent)
    , m_Item(item)
{
}

bool XRGPropertyTable::imported() const
{
    // A grid type id of -1 marks a grid read from a file. Without an item or a data object, the
    // grid counts as not imported.
    return m_Item && m_Item->m_RGData && m_Item->m_RGData->m_GridTypeID == -1;
}

bool* XRGPropertyTable::sectionStates() const
{
    // The open states live in the data object, so every refill of the table starts from them.
    // Indexes 2 to 4 hold the three sections.
    return m_Item && m_Item->m_RGData ? m_Item->m_RGData->m_SectionOpen : nullptr;
}

void XRGPropertyTable::CellClicked(int row, int column)
{
    XPropertyTableWidget::CellClicked(row, column);
    // The base class handles the click first. rowCount() == RowCount checks that showCell has
    // filled the table, and the interval row is hidden again after General opens.
    if (row == GeneralRow && rowCount() == RowCount && imported())
        setRowHidden(IntervalRow, true);
}

void XRGPropertyTable::showCell(int cellIndex)
{
    // A negative index repeats the last shown cell. If no cell was shown yet, m_CellIndex is -1
    // and nothing is filled.
    if (cellIndex < 0)
        cellIndex = m_CellIndex;
    else
        m_CellIndex = cellIndex;
    ZRG* d = m_Item ? m_Item->m_RGData : nullptr;
    if (!d || cellIndex < 0)
        return;
    const QList<int>& cells = d->m_CellsInArea;
    // m_CellsInArea must be ascending for this binary search. With cells {3, 8, 15}, index 8 gives
    // k = 1, while index 9 lands on 15 and the method returns.
    const auto found = std::lower_bound(cells.cbegin(), cells.cend(), cellIndex);
    if (found == cells.cend() || *found != cellIndex)
        return;
    const int k = int(found - cells.cbegin());
    const GridData& grid = d->m_GridData;
    // k indexes the per-cell lists in parallel with m_CellsInArea. If any list is too short, the
    // table stays as it was.
    if (k >= d->m_CellAreas.size() || k >= grid.cellSums.size() || k >= grid.cellCounts.size())
        return;

    RGCellFigures f;
    f.cellArea = d->m_CellAreas.at(k) / 1e6;
    f.shadedArea = d->m_ShadedArea / 1e6;
    // The span mean is the sum over the count, for example 12 / 4 = 3. A cell with no counts gets
    // nodata and shows N/A.
    f.spanMean = grid.cellCounts.at(k) > 0 ? grid.cellSums.at(k) / grid.cellCounts.at(k) : grid.nodata;
    // A missing step mean becomes 0.0, not nodata, so it prints as a value.
    f.stepMean = k < d->m_RangeMeans.size() ? d->m_RangeMeans.at(k) : 0.0;
    f.valueUnit = grid.unitAbbreviation;
    const bool fromFile = d->m_GridTypeID == -1;
    // Only service grids are converted, so an imported grid keeps its file's abbreviation and
    // values.
    if (!fromFile)
        rgConvert(f, grid.unitID, g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0, grid.nodata);
    const QString interval = fromFile
        ? QString()
        : QString::fromLatin1(QMetaEnum::fromType<XEnum::TimeInterval>().valueToKey(d->m_Interval));

    setWordWrap(false);
    setRowCount(RowCount);
    setColumnCount(2);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    auto row = [&](int r, const QString& label, const QString& value, const QString& tip = QString()) {
        setReadOnlyItemWithToolTip(r, 0, label, true, tip, &nothing);
        setReadOnlyItemWithToolTip(r, 1, value, true, tip);
    };
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    // simplified() drops the leading space when the interval is empty, which gives "Average at the
    // Cell".
    const QString average = tr("%1 Average at the Cell").arg(interval).simplified();

    setSectionItem(GeneralRow, tr("General"), d->m_SectionOpen[2]);
    row(IntervalRow, tr("Observation Interval"), interval);
    row(ShadedAreaRow, tr("Shaded Area"), rgArea(f.shadedArea, f.areaUnit), tr("Area of the shaded region"));
    row(CellAreaRow, tr("Cell Area"), rgArea(f.cellArea, f.areaUnit));

    setSectionItem(SpanSectionRow, tr("Time Span"), d->m_SectionOpen[3]);
    row(SpanRangeRow, tr("Range"),
        d->m_ObservationStart.date().toString(dateForm) + QStringLiteral(" - ")
            + d->m_ObservationEnd.date().toString(dateForm));
    row(SpanCountRow, tr("Number of Observations"), QString::number(d->timeStepCount()));
    row(SpanMeanRow, average, rgAverage(f.spanMean, grid.nodata, f.valueUnit), f.valueGap);

    setSectionItem(StepSectionRow, tr("Time Step"), d->m_SectionOpen[4]);
    row(StepRangeRow, tr("Range"),
        g_AppData ? g_AppData->m_StartDate.toString(dateForm) + QStringLiteral(" - ")
                + g_AppData->m_EndDate.toString(dateForm)
                  : QString());
    row(StepCountRow, tr("Number of Observations"), QString::number(d->m_StepCount));
    row(StepMeanRow, average, rgAverage(f.stepMean, grid.nodata, f.valueUnit), f.valueGap);

    // applySection runs only after every row is set, so each section's open state decides which of
    // its rows show.
    for (int section : { int(GeneralRow), int(SpanSectionRow), int(StepSectionRow) })
        applySection(section);
    // The interval row is hidden after applySection, which could otherwise show General's rows
    // again.
    if (fromFile)
        setRowHidden(IntervalRow, true);
}
