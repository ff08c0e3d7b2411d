// The hydrograph of the groundwater-level viewer: a curve per checked well, the black curve of a
// current well that is not selected, EDD and chosen-level marks, automatic axis scaling into the
// collection's level chart options, the current well's profile on the right axis, the chart
// options and the three data switches.
#include "layers/wellcharts/XWLViewerDialog.h"

#include "app/GAppData.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWLevelSeriesData.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_text.h>
#include "framework/XQwtWeedingCurveFitter.h"

#include <cmath>

namespace {
// The options give the x step in days, but the time axis runs in seconds. A 30-day step becomes 30
// × 86400 = 2,592,000.
constexpr double kWlSecondsPerDay = 86400.0;
} // namespace

// Sizes grow exponentially with the index: 0 gives 6, 1 gives 7, 2 gives 9, 3 gives 13.
int XWLViewerDialog::newSymbolSize(int sizeIndex)
{
    return static_cast<int>(std::pow(2.0, sizeIndex) + 5.0);
}

// Sizes grow linearly with the index: 0 gives 5, 1 gives 7, 2 gives 9, 3 gives 11. Only indexes 1
// and 2 match newSymbolSize.
int XWLViewerDialog::optionsSymbolSize(int sizeIndex)
{
    return 2 * sizeIndex + 5;
}

XPlotCurve* XWLViewerDialog::newLevelCurve(const QString& id, const DBGWLElevationData& data, double factor) const
{
    // The series keeps only the records that pass the collection's dynamic-level and dubious
    // switches at this moment, so flipping a switch needs a new curve.
    auto* series = new GWLevelSeriesData(data, factor, m_Collection->m_ShowDynamicWL, m_Collection->m_ShowDubiousData);
    if (series->size() == 0) {
        // Nothing owns the series yet, so it is deleted here; a well with no passing record gets
        // no curve at all.
        delete series;
        return nullptr;
    }
    auto* curve = new XPlotCurve(id);
    curve->setData(series);
    curve->setStyle(QwtPlotCurve::Lines);
    // The weeding fitter thins the drawn points with a tolerance of 2.0. Setting the Fitted
    // attribute is what makes Qwt run the fitter when it draws.
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    return curve;
}

XPlotCurve* XWLViewerDialog::PlotWell(QString id)
{
    // The project is marked modified before any check, so the flag is set even when no curve
    // results.
    markProjectModified();
    if (!m_Collection || !m_WLPlot)
        return nullptr;
    DBGWLElevationData* data = m_Collection->getGWLevelData(id, false);
    if (!data)
        return nullptr;
    // A well whose unit pair the conversion table lacks has no level in the user's units.
    const std::optional<double> factor = lengthFactor(id);
    if (!factor)
        return nullptr;
    const WellData* well = collectionWell(id);
    // A well the collection does not list is drawn in blue with symbol index 0.
    const QColor lineColor = well ? well->GWLLineColor : QColor(Qt::blue);
    const QColor fillColor = well ? well->GWLSymbolColor : QColor(Qt::blue);
    const int symbolIndex = well ? well->GWLSymbol : 0;
    // Built only after the data and the factor are known, so every sample is already in the user's
    // length unit.
    XPlotCurve* curve = newLevelCurve(id, *data, *factor);
    if (!curve)
        return nullptr;

    const int size = newSymbolSize(m_Collection->m_LevelChartOptions.m_SymbolSize);
    const QPen pen(QBrush(lineColor, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    auto* symbol = new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex)),
                                 QBrush(fillColor, Qt::SolidPattern), pen, QSize(size, size));
    curve->setPen(pen);
    curve->setSymbol(symbol);
    curve->attach(m_WLPlot);

    bool numeric = false;
    const int wellID = id.toInt(&numeric);
    // The chosen-level mark applies only when the id is a canonical integer. "0123" parses to 123,
    // but "123" != "0123", so it is skipped. Only the first matching record is marked.
    if (g_AppData && numeric && QString::number(wellID) == id) {
        for (const GWLByTimePeriodRecord& chosen : qAsConst(g_AppData->m_DBGWLByTimePeriodData.m_Records)) {
            if (chosen.WellID == wellID) {
                curve->ShowSelectedValue(chosen.GWLDateTime, *factor * chosen.GWLElevation);
                break;
            }
        }
    }
    // EDD crosses need both the EddRole and the checkbox, and only EDD records that are not
    // dubious get one. Times go from milliseconds to axis seconds, and elevations are scaled by
    // the factor like the samples.
    if (RecordTableModel::userHoldsRole(RecordTableModel::EddRole) && cbShowEDDMarks->isChecked()) {
        for (const GWLElevationRecord* record : qAsConst(data->m_Records)) {
            if (record->IsEDD > 0 && record->IsDubious == 0)
                curve->AddMarker(record->GroundwaterElevationID, record->MeasurementDateTime / 1000.0,
                                 *factor * record->GWLElevation, QwtSymbol::Cross);
        }
    }
    // The curve joins m_Curves only after it is attached and marked, which is the list that
    // removeListedCurves and the options dialog walk.
    m_Curves << curve;
    return curve;
}

void XWLViewerDialog::PlotCurrentWell(QString id, DBGWLElevationData* data)
{
    // Nothing is drawn while a current curve already exists.
    if (m_ActiveCurve || !m_Collection || !m_WLPlot)
        return;
    const WellData* well = collectionWell(id);
    // A selected well is left to PlotWell, so it is never drawn twice.
    if (well && well->Selected)
        return;
    if (!data)
        data = m_Collection->getGWLevelData(id, false);
    if (!data)
        return;
    const std::optional<double> factor = lengthFactor(id);
    if (!factor)
        return;
    markProjectModified();
    XPlotCurve* curve = newLevelCurve(id, *data, *factor);
    if (!curve)
        return;

    // Once m_ActiveCurve is set, every later call returns at the first check while it stays
    // non-null.
    m_ActiveCurve = curve;
    // The black curve cannot be picked by a click; it only stands for the current well, with a
    // 2-pixel pen and no symbol.
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    curve->attach(m_WLPlot);
    if (RecordTableModel::userHoldsRole(RecordTableModel::EddRole) && cbShowEDDMarks->isChecked()) {
        for (const GWLElevationRecord* record : qAsConst(data->m_Records)) {
            if (record->IsEDD > 0 && record->IsDubious == 0)
                curve->AddMarker(record->GroundwaterElevationID, record->MeasurementDateTime / 1000.0,
                                 *factor * record->GWLElevation, QwtSymbol::Cross);
        }
    }

    fitCurrentCurve(curve, false);
}

void XWLViewerDialog::PlotCheckedWells(bool replot)
{
    plotCheckedWells(replot, false);
}

void XWLViewerDialog::plotCheckedCurves()
{
    // Always replots, unlike PlotCheckedWells, whose caller chooses.
    PlotCheckedWells(true);
}

void XWLViewerDialog::plotCurrentCurves(const QString& wellID)
{
    PlotCurrentWell(wellID, nullptr);
}

XPlotCurve* XWLViewerDialog::findCurve(QString id) const
{
    return findOwnCurve(id);
}

bool XWLViewerDialog::SetCurrentCurve(QString id)
{
    return makeOwnCurveCurrent(id);
}

void XWLViewerDialog::removeListedCurves(const QStringList& ids)
{
    // A curve goes when its m_Id is one of the ids; an empty list removes none.
    XViewerCurves::removeCurves(m_WLPlot, m_Curves, [&ids](const XPlotCurve* curve) { return ids.contains(curve->m_Id); });
}

void XWLViewerDialog::RemoveCurve(QString id)
{
    // Only the single-well removal marks the project modified; RemoveCurves leaves the flag to its
    // caller.
    removeListedCurves(QStringList{ id });
    markProjectModified();
}

void XWLViewerDialog::RemoveCurves(QStringList ids)
{
    removeListedCurves(ids);
}

void XWLViewerDialog::ReplotCurve(int WellID)
{
    replotEditedWell(WellID);
}

void XWLViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_WLPlot)
        return;
    double lo = 0.0;
    double hi = 0.0;
    // A true result ends the method here. Otherwise the lo and hi it filled are widened by a
    // twentieth and set on the left axis.
    if (scaleAxesFromOptions({ &padByTwentieth, false, false }, &lo, &hi))
        return;
    const WellChartAxes::Scale scale = WellChartAxes::twentiethScale(lo, hi);
    applyLeftScale(scale.lower, scale.upper, scale.step, false);
}

bool XWLViewerDialog::updatesScrollBars() const
{
    // The level chart keeps its scroll bars unchanged when the zoom base changes.
    return false;
}

void XWLViewerDialog::DrawWellProfile(QString id)
{
    if (!m_WLPlot || !m_Collection || !m_Collection->m_LevelChartOptions.m_DisplayWellProfile)
        return;
    m_WLPlot->setAxisTitle(QwtPlot::yRight,
        QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), id)));
    // The profile is placed at the right edge of the current zoom rectangle, so it follows panning
    // and zooming.
    WellChartAxes::addWellProfile(m_WLPlot, m_PlotItems, *m_Collection, id, m_WLPlot->m_Zoomer->zoomRect().right());
}

void XWLViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection)
        return;
    // Each switch writes its state into the collection before the redraw, because newLevelCurve
    // reads the collection's flags and not the checkboxes.
    m_Collection->m_ShowDubiousData = cbShowDubiousData->isChecked();
    redrawAfterSwitch();
}

void XWLViewerDialog::ShowDynamicWLClicked()
{
    if (!m_Collection)
        return;
    m_Collection->m_ShowDynamicWL = cbShowDynamicWL->isChecked();
    redrawAfterSwitch();
}

void XWLViewerDialog::ShowEDDMarksClicked()
{
    if (!m_Collection)
        return;
    m_Collection->m_LevelChartOptions.m_ShowEDDMarks = cbShowEDDMarks->isChecked();
    redrawAfterSwitch();
}

void XWLViewerDialog::Options_Clicked()
{
    if (!m_Collection || !m_WLPlot)
        return;
    chartOptions& options = m_Collection->m_LevelChartOptions;
    HydrographOptionDialog dialog(this, QStringLiteral("GW"),
                                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&options);
    // A cancelled dialog leaves options, curves and axes untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    SeriesFetchScope operation;
    markProjectModified();
    // GetData writes the edited values straight into the collection's options, which every later
    // step reads.
    dialog.GetData(&options);

    ChartOptionsLook::applyLook(m_WLPlot, options, QFont(QStringLiteral("Arial"), 8));
    const int size = optionsSymbolSize(options.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        // Qwt symbols carry a fixed size, so each curve gets a new symbol with the old style,
        // brush and pen at the new size. Curves without a symbol, such as the black current curve,
        // are skipped.
        if (const QwtSymbol* old = curve->symbol())
            curve->setSymbol(new QwtSymbol(old->style(), old->brush(), old->pen(), QSize(size, size)));
    }

    UpdateAxisScales();
    m_WLPlot->replot();
    // The zoom base is taken after the automatic scaling and replot, and before the options' own
    // ranges are set on the axes below.
    m_WLPlot->m_Zoomer->setZoomBase(true);
    m_WLPlot->setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * kWlSecondsPerDay);
    // An empty y range is opened by one unit: Y0 = Y1 = 100 gives 100 to 101. The right axis gets
    // the same range as the left, so the profile shares its scale.
    const double top = options.m_Y1 == options.m_Y0 ? options.m_Y1 + 1.0 : options.m_Y1;
    m_WLPlot->setAxisScale(QwtPlot::yLeft, options.m_Y0, top, options.m_StepY);
    m_WLPlot->setAxisScale(QwtPlot::yRight, options.m_Y0, top, options.m_StepY);

    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_WLPlot->enableAxis(QwtPlot::yRight, options.m_DisplayWellProfile);
    m_WLPlot->replot();
    // enforce true reloads the table and the current curve even though the well itself did not
    // change.
    PopulateData(m_CurrentWellID, true);
}

void XWLViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_WLPlot)
        return;
    // Within this scope, a well whose levels fail to download is not fetched again for the rest of
    // the period change.
    SeriesFetchScope operation;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    relistForPeriod();

    chartOptions& options = m_Collection->m_LevelChartOptions;
    // The converted title is written back into the options, so it persists as well as being
    // displayed.
    options.m_TitleY = XWLPlot::titleInUserUnit(options.m_TitleY);
    QwtText yTitle(options.m_TitleY);
    yTitle.setFont(QFont(QStringLiteral("Helvetica"), 8));
    m_WLPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    rescaleForPeriod();
    // enforce true: the same well is reloaded for the new period.
    PopulateData(m_CurrentWellID, true);
    QApplication::restoreOverrideCursor();
}
