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

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_text.h>
#include "framework/XQwtWeedingCurveFitter.h"

#include <cmath>

namespace {
constexpr double kWlSecondsPerDay = 86400.0;
} // namespace

int XWLViewerDialog::newSymbolSize(int sizeIndex)
{
    return static_cast<int>(std::pow(2.0, sizeIndex) + 5.0);
}

int XWLViewerDialog::optionsSymbolSize(int sizeIndex)
{
    return 2 * sizeIndex + 5;
}

XPlotCurve* XWLViewerDialog::newLevelCurve(const QString& id, const DBGWLElevationData& data, double factor) const
{
    auto* series = new GWLevelSeriesData(data, factor, m_Collection->m_ShowDynamicWL, m_Collection->m_ShowDubiousData);
    if (series->size() == 0) {
        delete series;
        return nullptr;
    }
    auto* curve = new XPlotCurve(id);
    curve->setData(series);
    curve->setStyle(QwtPlotCurve::Lines);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    return curve;
}

XPlotCurve* XWLViewerDialog::PlotWell(QString id)
{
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
    const QColor lineColor = well ? well->GWLLineColor : QColor(Qt::blue);
    const QColor fillColor = well ? well->GWLSymbolColor : QColor(Qt::blue);
    const int symbolIndex = well ? well->GWLSymbol : 0;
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
    if (g_AppData && numeric && QString::number(wellID) == id) {
        for (const GWLByTimePeriodRecord& chosen : qAsConst(g_AppData->m_DBGWLByTimePeriodData.m_Records)) {
            if (chosen.WellID == wellID) {
                curve->ShowSelectedValue(chosen.GWLDateTime, *factor * chosen.GWLElevation);
                break;
            }
        }
    }
    if (RecordTableModel::userHoldsRole(RecordTableModel::EddRole) && cbShowEDDMarks->isChecked()) {
        for (const GWLElevationRecord* record : qAsConst(data->m_Records)) {
            if (record->IsEDD > 0 && record->IsDubious == 0)
                curve->AddMarker(record->GroundwaterElevationID, record->MeasurementDateTime / 1000.0,
                                 *factor * record->GWLElevation, QwtSymbol::Cross);
        }
    }
    m_Curves << curve;
    return curve;
}

void XWLViewerDialog::PlotCurrentWell(QString id, DBGWLElevationData* data)
{
    if (m_ActiveCurve || !m_Collection || !m_WLPlot)
        return;
    const WellData* well = collectionWell(id);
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

    m_ActiveCurve = curve;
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

    const QwtScaleDiv& left = m_WLPlot->axisScaleDiv(QwtPlot::yLeft);
    const QRectF bounds = curve->boundingRect();
    const double leftSpan = left.upperBound() - left.lowerBound();
    if (m_Curves.isEmpty() || bounds.height() > 10.0 * leftSpan)
        UpdateChart();
    else if (bounds.top() > left.upperBound() || bounds.bottom() < left.lowerBound())
        UpdateChart();
}

void XWLViewerDialog::PlotCheckedWells(bool replot)
{
    if (!m_Collection)
        return;
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        if (it->Selected && it->Displayed && it->GWLShown)
            PlotWell(QString::number(it.value().WellID));
    }
    if (replot && m_WLPlot)
        m_WLPlot->replot();
}

XPlotCurve* XWLViewerDialog::findCurve(QString id) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->m_Id == id)
            return curve;
    }
    return m_ActiveCurve && m_ActiveCurve->m_Id == id ? m_ActiveCurve : nullptr;
}

bool XWLViewerDialog::SetCurrentCurve(QString id)
{
    if (!m_WLPlot)
        return false;
    XPlotCurve* curve = findCurve(id);
    markProjectModified();
    if (!curve) {
        m_WLPlot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    curve->detach();
    curve->attach(m_WLPlot);
    m_WLPlot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

void XWLViewerDialog::removeListedCurves(const QStringList& ids)
{
    XViewerCurves::removeCurves(m_WLPlot, m_Curves, [&ids](const XPlotCurve* curve) { return ids.contains(curve->m_Id); });
}

void XWLViewerDialog::RemoveCurve(QString id)
{
    removeListedCurves(QStringList{ id });
    markProjectModified();
}

void XWLViewerDialog::RemoveCurves(QStringList ids)
{
    removeListedCurves(ids);
}

void XWLViewerDialog::ReplotCurve(int WellID)
{
    const QString id = QString::number(WellID);
    const WellData* well = collectionWell(id);
    if (well && well->Selected) {
        RemoveCurve(id);
        PlotWell(id);
        SetCurrentCurve(id);
    } else {
        RemoveCurrentCurves();
        m_WLPlot->replot();
        PlotCurrentWell(id, nullptr);
    }
    SetCurrentCurve(id);
    m_WLPlot->replot();
}

void XWLViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_WLPlot)
        return;
    markProjectModified();
    chartOptions& options = m_Collection->m_LevelChartOptions;
    const QRectF period = GetDataBoundingRect(0);
    double lo0 = 0.0;
    double hi0 = 0.0;
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &lo0, &hi0);
    const QRectF all = GetDataBoundingRect(1);
    double lo1 = 0.0;
    double hi1 = 0.0;
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &lo1, &hi1);

    options.m_AllY0 = lo0;
    options.m_AllY1 = hi0;
    options.m_DataY0 = lo1;
    options.m_DataY1 = hi1;
    WellChartAxes::scaleTimeAxis(m_WLPlot, options, all);

    if (options.m_YRangeMode == 1 && !(options.m_Y0 == 0.0 && options.m_Y1 == 0.0) && options.m_StepY != -1.0) {
        const double top = options.m_Y1 == options.m_Y0 ? options.m_Y1 + 1.0 : options.m_Y1;
        m_WLPlot->setAxisScale(QwtPlot::yLeft, options.m_Y0, top, options.m_StepY);
        return;
    }
    const WellChartAxes::Scale scale = options.m_XRangeMode == 0 ? WellChartAxes::twentiethScale(lo0, hi0)
                                                                 : WellChartAxes::twentiethScale(lo1, hi1);
    m_WLPlot->setAxisScale(QwtPlot::yLeft, scale.lower, scale.upper, scale.step);
    options.m_Y0 = scale.lower;
    options.m_Y1 = scale.upper;
    options.m_StepY = scale.step;
}

void XWLViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_WLPlot)
        return;
    m_WLPlot->replot();
    m_WLPlot->m_Zoomer->setZoomBase(true);
}

void XWLViewerDialog::DrawWellProfile(QString id)
{
    if (!m_WLPlot || !m_Collection || !m_Collection->m_LevelChartOptions.m_DisplayWellProfile)
        return;
    m_WLPlot->setAxisTitle(QwtPlot::yRight,
        QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), id)));
    WellChartAxes::addWellProfile(m_WLPlot, m_PlotItems, *m_Collection, id, m_WLPlot->m_Zoomer->zoomRect().right());
}

void XWLViewerDialog::redrawAfterSwitch()
{
    RemoveAllCurves();
    PlotCheckedWells(true);
    RemoveCurrentCurves();
    PlotCurrentWell(m_CurrentWellID, nullptr);
    if (!m_CurrentWellID.isEmpty())
        SetCurrentCurve(m_CurrentWellID);
}

void XWLViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection)
        return;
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
    if (dialog.exec() != QDialog::Accepted)
        return;
    markProjectModified();
    dialog.GetData(&options);

    ChartOptionsLook::applyLook(m_WLPlot, options, QFont(QStringLiteral("Arial"), 8));
    const int size = optionsSymbolSize(options.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (const QwtSymbol* old = curve->symbol())
            curve->setSymbol(new QwtSymbol(old->style(), old->brush(), old->pen(), QSize(size, size)));
    }

    UpdateAxisScales();
    m_WLPlot->replot();
    m_WLPlot->m_Zoomer->setZoomBase(true);
    m_WLPlot->setAxisScale(QwtPlot::xBottom, options.m_X0, options.m_X1, options.m_StepX * kWlSecondsPerDay);
    const double top = options.m_Y1 == options.m_Y0 ? options.m_Y1 + 1.0 : options.m_Y1;
    m_WLPlot->setAxisScale(QwtPlot::yLeft, options.m_Y0, top, options.m_StepY);
    m_WLPlot->setAxisScale(QwtPlot::yRight, options.m_Y0, top, options.m_StepY);

    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_WLPlot->enableAxis(QwtPlot::yRight, options.m_DisplayWellProfile);
    m_WLPlot->replot();
    PopulateData(m_CurrentWellID, true);
}

void XWLViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_WLPlot)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetControlTableHeaders();
    PopulateControlTable();
    RemoveAllCurves();
    RemoveCurrentCurves();
    PlotCheckedWells(true);
    PlotCurrentWell(m_CurrentWellID, nullptr);

    chartOptions& options = m_Collection->m_LevelChartOptions;
    options.m_TitleY = XWLPlot::titleInUserUnit(options.m_TitleY);
    QwtText yTitle(options.m_TitleY);
    yTitle.setFont(QFont(QStringLiteral("Helvetica"), 8));
    m_WLPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    UpdateAxisScales();
    m_WLPlot->replot();
    m_WLPlot->m_Zoomer->setZoomBase(true);
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_WLPlot->replot();
    PopulateData(m_CurrentWellID, true);
    QApplication::restoreOverrideCursor();
}
