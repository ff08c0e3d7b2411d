// The curves that the production and quality charts keep alike: each checked well's groundwater
// levels dotted on the right axis beside its own curve, the current well's black level curve, the
// lookup of a well's two curves, making them current and removing them, the right axis's scale,
// and the options dialog of such a chart.
#include "layers/wellcharts/XWellViewerDialog.h"

#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/chartOptions.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/SeriesFetchScope.h"

bool XWellViewerDialog::showsDubious() const
{
    return cbShowDubiousData->isChecked();
}

// Returns null when the auxiliary curve is off, the chart lacks a collection or plot, or the well
// has no level points; the project is marked modified first in every case. The colour comes from
// the well's line colour field, blue when the well is not in the collection.
XPlotCurve* XWellViewerDialog::addLevelCurve(const QString& wellID)
{
    markProjectModified();
    if (!m_Collection || !m_Plot || options().m_AuxCurve == 0)
        return nullptr;
    const QVector<QPointF> points = WellChartAxes::levelPoints(*m_Collection, wellID, showsDubious());
    if (points.isEmpty())
        return nullptr;
    const WellData* well = collectionWell(wellID);
    XPlotCurve* curve =
        WellChartAxes::newLevelCurve(wellID, points, well ? well->*m_Fields.lineColor : QColor(Qt::blue), 1.0, true);
    curve->attach(m_Plot);
    // Kept in m_Curves, so findLevelCurve and removeWellCurves reach it.
    m_Curves << curve;
    return curve;
}

void XWellViewerDialog::addCurrentLevelCurve(const QString& wellID, bool fitted)
{
    // At most one current level curve is added, and a selected well gets none here.
    if (m_ActiveSecondaryCurve || !m_Collection || !m_Plot || wellID.isEmpty() || options().m_AuxCurve == 0)
        return;
    const WellData* well = collectionWell(wellID);
    if (well && well->Selected)
        return;
    const QVector<QPointF> points = WellChartAxes::levelPoints(*m_Collection, wellID, showsDubious());
    markProjectModified();
    if (points.isEmpty())
        return;
    // Black, not pickable, and held in m_ActiveSecondaryCurve rather than m_Curves.
    XPlotCurve* curve = WellChartAxes::newLevelCurve(wellID, points, Qt::black, 2.0, fitted);
    curve->m_Pickable = false;
    curve->attach(m_Plot);
    m_ActiveSecondaryCurve = curve;
}

XPlotCurve* XWellViewerDialog::findWellCurve(const QString& wellID, bool primaryOnly) const
{
    for (XPlotCurve* curve : m_Curves) {
        // With primaryOnly, curves marked secondary are passed over; without it, the first curve
        // of the id of either kind is returned.
        if (curve->m_Id == wellID && !(primaryOnly && curve->m_Secondary))
            return curve;
    }
    return nullptr;
}

XPlotCurve* XWellViewerDialog::findLevelCurve(const QString& wellID) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->m_Id == wellID && curve->m_Secondary)
            return curve;
    }
    return nullptr;
}

// The level curve is raised before the primary one, so the primary ends up drawn on top. Returns
// false, with no current curve, when the well has no primary curve, even if its level curve became
// current.
bool XWellViewerDialog::makeCurvesCurrent(const QString& wellID)
{
    if (!m_Plot)
        return false;
    markProjectModified();
    XScrollZoomer* zoomer = m_Plot->m_Zoomer;
    if (XPlotCurve* level = findLevelCurve(wellID)) {
        level->detach();
        level->attach(m_Plot);
        zoomer->setCurrentSecondaryCurve(level);
    } else {
        zoomer->setCurrentSecondaryCurve(nullptr);
    }
    XPlotCurve* primary = findWellCurve(wellID, true);
    if (!primary) {
        zoomer->setCurrentCurve(nullptr);
        return false;
    }
    primary->detach();
    primary->attach(m_Plot);
    zoomer->setCurrentCurve(primary);
    return true;
}

void XWellViewerDialog::removeWellCurves(const QString& wellID)
{
    markProjectModified();
    XScrollZoomer* zoomer = m_Plot ? m_Plot->m_Zoomer : nullptr;
    // Loops until no curve of the id is left, so both the primary and the level curve go.
    while (XPlotCurve* curve = findWellCurve(wellID, false)) {
        // The zoomer's pointers are cleared before the delete, so it keeps none to a freed curve.
        if (zoomer && zoomer->m_CurrentCurve == curve)
            zoomer->m_CurrentCurve = nullptr;
        if (zoomer && zoomer->m_SecondaryCurve == curve)
            zoomer->m_SecondaryCurve = nullptr;
        curve->RemoveAllMarkers();
        curve->detach();
        m_Curves.removeAll(curve);
        delete curve;
    }
}

void XWellViewerDialog::scaleLevelAxis()
{
    if (!m_Collection || !m_Plot)
        return;
    // No item means no picked well: an empty id.
    const QString picked = m_Item ? m_Item->pickedWellOfThisLayer() : QString();
    WellChartAxes::scaleRightAxis(m_Plot, *m_Collection, options(), m_Fields.shown, picked, options().m_AuxCurve > 0,
                                  showsDubious());
}

void XWellViewerDialog::editLevelChartOptions(const std::function<void()>& plotChecked)
{
    if (!m_Collection || !m_Plot)
        return;
    chartOptions& opts = options();
    HydrographOptionDialog dialog(this, QStringLiteral("GW"), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.cbAuxCurve->setEnabled(true);
    dialog.SetData(&opts);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One operation: a well whose series failed is not asked again until it ends.
    SeriesFetchScope operation;
    markProjectModified();
    dialog.GetData(&opts);
    ChartOptionsLook::applyLook(m_Plot, opts, QFont(QStringLiteral("Arial"), 8));
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_Plot->replot();
    // The zoom base is reset on the new scales before the curves are rebuilt through plotChecked.
    m_Plot->m_Zoomer->setZoomBase(true);
    RemoveAllCurves();
    plotChecked();
    m_Plot->m_Zoomer->updateScrollBars();
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    // The right axis is shown while either the well profile or the auxiliary curve needs it.
    m_Plot->enableAxis(QwtPlot::yRight, opts.m_DisplayWellProfile || opts.m_AuxCurve > 0);
    m_Plot->replot();
    PopulateData(m_CurrentWellID, true);
}
