// The property table of a gridded-map layer: the figures of the picked cell, converted into the
// signed-in user's unit system, and its three collapsible sections.
#include "layers/grids/XRMPropertyTable.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZNEXRADStageIV.h"
#include "layers/grids/ZRM.h"

#include <QMetaEnum>
#include <QPixmap>

namespace {

// Rounds to three decimals first, then prints with up to nine significant digits in 'G' form, so
// 12.34567 with "mm" reads "12.346 [mm]"; an empty unit still leaves the brackets, as "12.346 []".
QString rmNumber(double value, const QString& unit)
{
    return QStringLiteral("%1 [%2]").arg(QString::number(XUtility::roundToDecimals(value, 3), 'G', 9), unit);
}

// The cell's figures and units as the table shows them.
struct RMCellFigures
{
    // showCell fills both areas in km^2, and only unit system 1 changes them, into acres.
    double cellArea = 0.0;
    double shadedArea = 0.0;
    // The span figures cover the whole observation span and the step figures the current time
    // step; rmConvert rescales these four together and sets the value label.
    double spanSum = 0.0;
    double spanMean = 0.0;
    double stepMean = 0.0;
    double stepSum = 0.0;
    // Filled like the areas, divided by 1e6 from the data object's fields, and shown with
    // volumeUnit.
    double spanVolume = 0.0;
    double stepVolume = 0.0;
    // Starts as the grid's own unit abbreviation. A length conversion replaces it only when it
    // also rescales the values; the degree units get their label either way.
    QString valueUnit;
    QString areaUnit = QStringLiteral("km^2");
    QString volumeUnit = QStringLiteral("km^3");
    bool volumesKnown = true;   // false when the unit table lacks the pair for the volumes
    // The pair the unit table lacks for the values or the volumes, told in their cells' tool tips.
    QString valueGap;
    QString volumeGap;
};

// Names both unit ids as numbers; the text ends up in the tool tips of the affected value cells.
QString rmMissingPair(int unit, int target)
{
    return QStringLiteral("The unit conversion table has no factor from unit %1 to unit %2.").arg(unit).arg(target);
}

// Multiplies the values by the factor from unit to target; false, with every value unconverted and
// the missing pair in gap, for a pair the unit table lacks. Values equal to the no-data value stay
// as they are.
bool rmScale(const std::initializer_list<double*>& values, int unit, int target, double nodata, bool nearly,
             QString& gap)
{
    // The factor is looked up before any value is touched, so a missing pair leaves all of them in
    // their original unit rather than a mixture.
    const std::optional<double> factor = UnitFactor::between(unit, target);
    if (!factor) {
        gap = rmMissingPair(unit, target);
        return false;
    }
    for (double* value : values) {
        // With nearly set, values within 0.001 of the no-data value count as no-data and are
        // skipped; otherwise only an exact match is skipped.
        const bool missing = nearly ? XUtility::isNearlyEqual(*value, nodata, 0.001) : *value == nodata;
        if (!missing)
            *value *= *factor;
    }
    return true;
}

// Lengths in the target unit and its label; without a factor the values keep their own unit's
// label rather than take one they are not in.
void rmScaleLengths(RMCellFigures& f, int unit, int target, const QString& label, double nodata, bool nearly)
{
    // The label switches only on success; on failure valueGap carries the message and the values
    // keep grid.unitAbbreviation.
    if (rmScale({ &f.spanSum, &f.spanMean, &f.stepSum, &f.stepMean }, unit, target, nodata, nearly, f.valueGap))
        f.valueUnit = label;
}

void rmConvert(RMCellFigures& f, int unit, double nodata)
{
    // Without a signed-in user the system is 0, which matches neither branch, so the figures stay
    // in the grid's unit with the km^2 and km^3 labels.
    const int system = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
    const QString degree = QString(QChar(0x00B0));
    if (system == 1) {
        // Areas move to acres whatever the value unit is, before the unit-specific branches.
        f.cellArea *= GridPropertyTable::AcresPerKm2;
        f.shadedArea *= GridPropertyTable::AcresPerKm2;
        f.areaUnit = QStringLiteral("acre");
        // For unit 9 only the two means are converted, by value * 1.8 + 32, so 20 becomes 68; the
        // step sum row shows N/A for this unit further down.
        if (unit == 9) {
            f.valueUnit = QStringLiteral("%1%2").arg(degree, QStringLiteral("F"));
            for (double* value : { &f.spanMean, &f.stepMean }) {
                // No-data is matched here within 0.001, unlike the exact test of the metric
                // branch.
                if (!XUtility::isNearlyEqual(*value, nodata, 0.001))
                    *value = *value * 1.8 + 32.0;
            }
        } else if (unit == 10) {
            // Unit 10 gets the °F label with its values unchanged.
            f.valueUnit = QStringLiteral("%1%2").arg(degree, QStringLiteral("F"));
        } else if (GridPropertyTable::lengthUnit(unit)) {
            // Lengths go to unit 93 labelled "inch", with the tolerant no-data test.
            rmScaleLengths(f, unit, 93, QStringLiteral("inch"), nodata, true);
            f.volumeUnit = QStringLiteral("acre-ft");
            // The volumes are converted to unit 85 first, and then both are multiplied by
            // AcresPerKm2 for the "acre-ft" label.
            f.volumesKnown = rmScale({ &f.spanVolume, &f.stepVolume }, unit, 85, nodata, true, f.volumeGap);
            // This runs even when the conversion failed, but volumesKnown then makes both volume
            // cells read N/A, so those numbers are not shown.
            f.spanVolume *= GridPropertyTable::AcresPerKm2;
            f.stepVolume *= GridPropertyTable::AcresPerKm2;
        } else {
            // Any other unit keeps its numbers but loses both labels, so its cells read like "12.3
            // []".
            f.valueUnit.clear();
            f.volumeUnit.clear();
        }
    } else if (system == 2) {
        // Unit 9 keeps its values and only gets the °C label.
        if (unit == 9) {
            f.valueUnit = QStringLiteral("%1%2").arg(degree, QStringLiteral("C"));
        } else if (unit == 10) {
            f.valueUnit = QStringLiteral("%1%2").arg(degree, QStringLiteral("C"));
            for (double* value : { &f.spanMean, &f.stepMean }) {
                // The unit 10 means go to Celsius, so 68 becomes 20; this branch matches no-data
                // only by exact equality.
                if (*value != nodata)
                    *value = (*value - 32.0) * 5.0 / 9.0;
            }
        } else if (GridPropertyTable::lengthUnit(unit)) {
            // Metric lengths go to unit 105 labelled "mm" and volumes to unit 96, both with the
            // exact no-data test; volumeUnit stays "km^3".
            rmScaleLengths(f, unit, 105, QStringLiteral("mm"), nodata, false);
            f.volumesKnown = rmScale({ &f.spanVolume, &f.stepVolume }, unit, 96, nodata, false, f.volumeGap);
        } else {
            f.valueUnit.clear();
            f.volumeUnit.clear();
        }
    }
}

} // namespace

// m_ShowSums stays false without an item, its data or the app data, or when the grid type id is
// not in the table, which is keyed by the id as decimal text.
XRMPropertyTable::XRMPropertyTable(XRMItem* item, QWidget* parent)
    : GridPropertyTable(SpanSectionRow, StepSectionRow, RowCount, parent)
    , m_Item(item)
{
    const ZRM* d = item ? item->m_RMData : nullptr;
    if (d && g_AppData) {
        const auto type = g_AppData->m_DBGridTypeTable.m_GridTypeByID.constFind(QString::number(d->m_GridTypeID));
        m_ShowSums = type != g_AppData->m_DBGridTypeTable.m_GridTypeByID.constEnd() && type->AggregateSum != 0;
    }
}

// Volume rows count as sum rows, so grid types that do not aggregate by sum also hide the
// precipitation volumes.
bool XRMPropertyTable::sumRow(int row) const
{
    return row == SpanVolumeRow || row == SpanSumRow || row == StepVolumeRow || row == StepSumRow;
}

// The open flags live in the data object, so they outlast table rebuilds; the setting table's
// sectionOpen returns the same array.
bool* XRMPropertyTable::sectionStates() const
{
    return m_Item && m_Item->m_RMData ? m_Item->m_RMData->m_SectionOpen : nullptr;
}

// Only a click in the label column of a section row toggles anything; for any other row
// sectionFlag returns null and the handler ends.
void XRMPropertyTable::CellClicked(int row, int column)
{
    bool* open = sectionFlag(row);
    if (column != 0 || !open || row >= rowCount())
        return;
    *open = !*open;
    setSectionIndicator(row, *open);
    // Rows up to the section's end follow the new state, but sum rows stay hidden while m_ShowSums
    // is false, even in an open section.
    for (int r = row + 1; r < sectionEnd(row) && r < rowCount(); ++r)
        setRowHidden(r, !*open || (sumRow(r) && !m_ShowSums));
}

// Returns without touching the table when there is no data or the layer or one of its ancestors is
// unchecked.
void XRMPropertyTable::showCell(int cellId)
{
    ZRM* d = m_Item ? m_Item->m_RMData : nullptr;
    if (!d || !m_Item->isCheckedUpToRoot())
        return;
    // A negative id repeats the last cell shown, and with m_CellID still -1 nothing is drawn; a
    // non-negative id is remembered first, even if it proves out of range below.
    if (cellId < 0)
        cellId = m_CellID;
    else
        m_CellID = cellId;
    if (cellId < 0)
        return;
    // An empty subkind is handled as "ZRM".
    const QString kind = d->m_SubKind.isEmpty() ? QStringLiteral("ZRM") : d->m_SubKind;
    const GridData& grid = d->m_GridData;
    RMCellFigures f;
    int i = cellId;
    // These kinds index every per-cell list by the cell id itself, so all five lists must reach
    // it.
    if (kind == QLatin1String("ZRM") || kind == QLatin1String("ZCMIP")) {
        if (i >= grid.cellSums.size() || i >= grid.cellCounts.size() || i >= d->m_RangeMeans.size()
            || i >= d->m_RangeSums.size() || i >= d->m_CellAreas.size())
            return;
        f.stepMean = d->m_RangeMeans.at(i);
        f.stepSum = d->m_RangeSums.at(i);
    } else if (const auto* nexrad = dynamic_cast<const ZNEXRADStageIV*>(d)) {
        // A Stage IV map keeps its per-cell lists in the order of the area's cell ids.
        i = nexrad->m_CellsInArea.indexOf(cellId);
        // The cell must be in the area; shorter range lists do not reject it, and the step figures
        // then read 0.0.
        if (i < 0 || i >= grid.cellSums.size() || i >= grid.cellCounts.size() || i >= d->m_CellAreas.size())
            return;
        f.stepMean = i < d->m_RangeMeans.size() ? d->m_RangeMeans.at(i) : 0.0;
        f.stepSum = i < d->m_RangeSums.size() ? d->m_RangeSums.at(i) : 0.0;
    } else {
        // Any other kind shows nothing.
        return;
    }
    f.cellArea = d->m_CellAreas.at(i) / 1e6;
    f.spanSum = grid.cellSums.at(i);
    // The span mean is sum over count, so 120 over 4 gives 30; a cell without observations gets
    // the no-data value, which rmConvert leaves alone.
    f.spanMean = grid.cellCounts.at(i) > 0 ? f.spanSum / grid.cellCounts.at(i) : grid.nodata;
    f.shadedArea = d->m_ShadedArea / 1e6;
    f.spanVolume = d->m_SpanVolume / 1e6;
    f.stepVolume = d->m_StepVolume / 1e6;
    // The grid's own label and unit id go in, and rmConvert may replace both the figures and the
    // labels.
    f.valueUnit = grid.unitAbbreviation;
    const int unit = grid.unitID;
    rmConvert(f, unit, grid.nodata);
    // The enum key of the interval labels the interval row and both average rows, as in "Daily
    // Average at the Cell".
    const QString interval =
        QString::fromLatin1(QMetaEnum::fromType<XEnum::TimeInterval>().valueToKey(d->m_Interval));

    setWordWrap(false);
    // The row and column counts are set again on every call, so each rebuild yields the fixed row
    // set.
    setRowCount(RowCount);
    setColumnCount(2);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    // Labels go in column 0 with a blank indicator picture and values in column 1; both are
    // read-only.
    auto label = [&](int row, const QString& text, const QString& tip = QString()) {
        setReadOnlyItemWithToolTip(row, 0, text, true, tip, &nothing);
    };
    auto value = [&](int row, const QString& text, const QString& tip = QString()) {
        setReadOnlyItemWithToolTip(row, 1, text, true, tip);
    };
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    // Entries 2, 3 and 4 of the data object's open-state array hold the General, Time Span and
    // Time Step sections.
    setSectionItem(GeneralRow, tr("General"), d->m_SectionOpen[2]);
    label(IntervalRow, tr("Observation Interval"));
    value(IntervalRow, interval);
    const QString shadedTip = tr("Area of the shaded region");
    label(ShadedAreaRow, tr("Shaded Area"), shadedTip);
    value(ShadedAreaRow, rmNumber(f.shadedArea, f.areaUnit), shadedTip);
    const QString cellTip = tr("Area of the highlighted cell");
    label(CellAreaRow, tr("Cell Area"), cellTip);
    value(CellAreaRow, rmNumber(f.cellArea, f.areaUnit), cellTip);

    setSectionItem(SpanSectionRow, tr("Time Span"), d->m_SectionOpen[3]);
    const QString spanTip = tr("This is the time frame for which the grid data\nhas been aggregated and can be displayed.");
    label(SpanRangeRow, tr("Range"), spanTip);
    value(SpanRangeRow,
          d->m_ObservationStart.date().toString(dateForm) + QStringLiteral(" - ")
              + d->m_ObservationEnd.date().toString(dateForm),
          spanTip);
    label(SpanCountRow, tr("Number of Observations"));
    // The span row counts the data object's time steps; the step row below uses m_StepCount.
    value(SpanCountRow, QStringLiteral("%1").arg(d->timeStepCount()));
    const QString spanVolumeTip = tr("Volumne of precipitation in the shaded region over the entire time span.");
    // A value or volume the unit table cannot convert says which pair it lacks.
    const auto withGap = [](const QString& tip, const QString& gap) {
        // Joins with a newline, so tip "A" and gap "B" give "A\nB"; when one side is empty the
        // other is returned unchanged.
        return gap.isEmpty() ? tip : tip.isEmpty() ? gap : tip + QLatin1Char('\n') + gap;
    };
    label(SpanVolumeRow, tr("Precipitation Volume"), spanVolumeTip);
    // A volume that cannot be converted reads N/A, and its tool tip adds the missing pair.
    value(SpanVolumeRow, f.volumesKnown ? rmNumber(f.spanVolume, f.volumeUnit) : QStringLiteral("N/A"),
          withGap(spanVolumeTip, f.volumeGap));
    label(SpanMeanRow, tr("%1 Average at the Cell").arg(interval));
    // The mean and sum rows carry only the gap as a tool tip, which is empty when the conversion
    // succeeded.
    value(SpanMeanRow, rmNumber(f.spanMean, f.valueUnit), f.valueGap);
    label(SpanSumRow, tr("Sum at the Cell"));
    value(SpanSumRow, rmNumber(f.spanSum, f.valueUnit), f.valueGap);

    setSectionItem(StepSectionRow, tr("Time Step"), d->m_SectionOpen[4]);
    const QString stepTip = tr("The range of the current time step.");
    label(StepRangeRow, tr("Range"), stepTip);
    // Without app data the range cell is empty.
    value(StepRangeRow,
          g_AppData ? g_AppData->m_StartDate.toString(dateForm) + QStringLiteral(" - ")
                  + g_AppData->m_EndDate.toString(dateForm)
                    : QString(),
          stepTip);
    label(StepCountRow, tr("Number of Observations"));
    value(StepCountRow, QStringLiteral("%1").arg(d->m_StepCount));
    const QString stepVolumeTip = tr("Volumne of precipitation in the shaded region over the time step.");
    label(StepVolumeRow, tr("Precipitation Volume"), stepVolumeTip);
    // Without a current step, or with volumes that cannot be converted, the cell reads N/A and its
    // tool tip becomes the gap alone, which is empty when only the step is missing.
    if (d->m_StepCount >= 1 && f.volumesKnown)
        value(StepVolumeRow, rmNumber(f.stepVolume, f.volumeUnit), stepVolumeTip);
    else
        value(StepVolumeRow, QStringLiteral("N/A"), f.volumeGap);
    label(StepMeanRow, tr("%1 Average at the Cell").arg(interval));
    // The tolerance here is 0.0001, tighter than rmConvert's 0.001.
    value(StepMeanRow, XUtility::isNearlyEqual(f.stepMean, grid.nodata, 0.0001) ? QStringLiteral("N/A")
                                                                              : rmNumber(f.stepMean, f.valueUnit),
          f.valueGap);
    label(StepSumRow, tr("Sum at the Cell"));
    // Units 9 and 10 never show a step sum, whatever its value.
    value(StepSumRow, unit == 9 || unit == 10 || f.stepSum == grid.nodata ? QStringLiteral("N/A")
                                                                         : rmNumber(f.stepSum, f.valueUnit),
          f.valueGap);

    // Visibility is set after all rows are filled, by the same rule CellClicked uses, from each
    // section's stored open flag.
    for (int section : { int(GeneralRow), int(SpanSectionRow), int(StepSectionRow) }) {
        const bool open = *sectionFlag(section);
        for (int r = section + 1; r < sectionEnd(section); ++r)
            setRowHidden(r, !open || (sumRow(r) && !m_ShowSums));
    }
}
