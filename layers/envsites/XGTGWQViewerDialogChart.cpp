// The chart side of the GeoTracker water-quality viewer: a curve per shown well in the chosen unit,
// the black preview curve of a picked well that is not selected, finding and removing curves, the
// automatic axis scaling into the collection's quality chart options and the options dialog.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "charts/ViewerChartOptions.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "layers/envsites/XGTGWQPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "layers/wells/WellChartAxes.h"
#include "service/DBGTGWQData.h"

#include <qwt_symbol.h>

// Both symbol-size helpers pass straight through to ViewerChartOptions.
int XGTGWQViewerDialog::newSymbolSize(int sizeValue)
{
    return ViewerChartOptions::newSymbolSize(sizeValue);
}

int XGTGWQViewerDialog::optionsSymbolSize(int sizeValue)
{
    return ViewerChartOptions::optionsSymbolSize(sizeValue);
}

// Results are stored in milliseconds and plotted in seconds: 1,000,000,000,000 ms becomes x =
// 1,000,000,000. Records in other units are skipped, so a well can be empty in one unit and full
// in another.
QVector<QPointF> XGTGWQViewerDialog::unitPoints(const DBGTGWQData& series, const QString& unit)
{
    QVector<QPointF> points;
    for (const GTGWQRecord& record : series.m_Records) {
        if (record.Unit == unit)
            points << QPointF(record.MeasurementDateTime / 1000.0, record.ParValue);
    }
    return points;
}

// Marks the dialog modified even when nothing is drawn. Returns null without a chart, a series or
// points in the combo's unit. Colours and symbol come from the well's record; a well missing from
// the collection gets blue and symbol 0.
XPlotCurve* XGTGWQViewerDialog::CreateCurve(QString wellID)
{
    markModified();
    if (!m_GTPlot)
        return nullptr;
    DBGTGWQData* series = GetWellData(wellID);
    if (!series)
        return nullptr;
    const QVector<QPointF> points = unitPoints(*series, cbUnit->currentText());
    if (points.isEmpty())
        return nullptr;
    const GTWellRecord* record = well(wellID);
    const QColor line = record ? record->m_GWQColor : QColor(Qt::blue);
    const QColor fill = record ? record->m_GWQSymbolColor : QColor(Qt::blue);
    const int symbolIndex = record ? record->m_GWQSymbol : 0;

    // The curve's title is the well id; FindCurve and RemoveCurves match curves by it.
    auto* curve = new XPlotCurve(wellID);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setPen(QPen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine));
    const int size = newSymbolSize(options().m_SymbolSize);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(XDataViewerDialog::toQwtSymbolStyle(symbolIndex)),
        QBrush(fill, Qt::SolidPattern), QPen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine), QSize(size, size)));
    curve->setSamples(points);
    curve->attach(m_GTPlot);
    m_Curves << curve;
    return curve;
}

void XGTGWQViewerDialog::PlotSelectedWells()
{
    if (!m_Item || !m_Item->m_WellsData)
        return;
    // The ids first: fetching lets events run.
    QStringList ids;
    // Only wells that are both selected and have their quality curve switched on are drawn.
    for (const GTWellRecord& record : qAsConst(m_Item->m_WellsData->m_Wells)) {
        if (record.m_Selected && record.m_GWQCurveShown)
            ids << QString::number(record.m_WellID);
    }
    for (const QString& id : qAsConst(ids))
        CreateCurve(id);
}

void XGTGWQViewerDialog::PlotPreviewCurve(QString wellID, DBGTGWQData* series)
{
    // Draws nothing when a preview already exists or the well is selected, since a selected well
    // has its own curve. The preview is held in m_ActiveCurve, not m_Curves, and cannot be picked.
    if (m_ActiveCurve || !m_GTPlot || wellID.isEmpty())
        return;
    const GTWellRecord* record = well(wellID);
    if (record && record->m_Selected)
        return;
    if (!series)
        series = GetWellData(wellID);
    if (!series)
        return;
    markModified();
    const QVector<QPointF> points = unitPoints(*series, cbUnit->currentText());
    if (points.isEmpty())
        return;

    auto* curve = new XPlotCurve(wellID);
    curve->m_Pickable = false;
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    const int size = newSymbolSize(options().m_SymbolSize);
    curve->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::white, Qt::SolidPattern),
        QPen(QBrush(Qt::black, Qt::SolidPattern), 1.0, Qt::SolidLine), QSize(size, size)));
    curve->setSamples(points);
    curve->attach(m_GTPlot);
    m_ActiveCurve = curve;

    // Rescale only when the curve would not show well within the present axis.
    if (!m_Curves.isEmpty() && XViewerCurves::showsWithinLeftAxis(m_GTPlot, curve))
        return;
    UpdateAxisScales();
    m_GTPlot->replot();
    m_GTPlot->m_Zoomer->setZoomBase(true);
}

// Matches by curve title, which CreateCurve sets to the well id.
XPlotCurve* XGTGWQViewerDialog::FindCurve(QString wellID) const
{
    return XViewerCurves::curveTitled(m_Curves, nullptr, wellID);
}

bool XGTGWQViewerDialog::SetCurrentCurve(QString wellID)
{
    return raiseWellCurve(wellID);
}

// Removes from the chart and from m_Curves every curve whose title is one of the ids; ids without
// a curve match nothing.
void XGTGWQViewerDialog::RemoveCurves(QStringList wellIDs)
{
    markModified();
    XViewerCurves::removeCurves(m_GTPlot, m_Curves,
        [&wellIDs](const XPlotCurve* curve) { return wellIDs.contains(curve->title().text()); });
}

void XGTGWQViewerDialog::RemoveCurve(QString wellID)
{
    RemoveCurves(QStringList{ wellID });
}

void XGTGWQViewerDialog::ClearSelectedValues()
{
    for (XPlotCurve* curve : qAsConst(m_Curves))
        curve->ClearSelectedValue(false);
}

// Stores two y ranges in the options: AllY from the data rect of rectangle 0 and DataY from
// rectangle 1. Without a current period, x spans rectangle 1 plus 2% of its width on each side;
// data from 0 to 5000 s gives -100 to 5100.
void XGTGWQViewerDialog::UpdateAxisScales()
{
    markModified();
    if (!m_Item || !m_GTPlot)
        return;
    chartOptions& o = options();
    const QRectF all = GetDataBoundingRect(1);
    // Without a current period the period is the data range.
    double startMs = 0.0;
    double endMs = 0.0;
    if (!XViewerCurves::s_CurrentTimePeriod || !XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs)) {
        const double d = all.width() / 50.0;
        o.m_PeriodX0 = all.left() - d;
        o.m_PeriodX1 = all.right() + d;
    }
    WellChartAxes::scaleTimeAxis(m_GTPlot, o, all);
    const QRectF period = GetDataBoundingRect(0);
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &o.m_AllY0, &o.m_AllY1);
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &o.m_DataY0, &o.m_DataY1);

    // The user's y range is used only in y mode 1, when its bounds are not both zero and its step
    // is not -1. Otherwise x mode 0 takes the AllY range and any other x mode the DataY range.
    const bool defined = o.m_YRangeMode == 1 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0;
    const bool period0 = o.m_XRangeMode == 0;
    WellChartAxes::scaleLeftAxis(m_GTPlot, o, defined,
        period0 ? o.m_AllY0 : o.m_DataY0, period0 ? o.m_AllY1 : o.m_DataY1);
}

void XGTGWQViewerDialog::resetZoomBase()
{
    if (!m_GTPlot)
        return;
    m_GTPlot->m_Zoomer->setZoomBase(true);
    m_GTPlot->m_Zoomer->updateScrollBars();
}

// A chart whose title is still "Groundwater Quality" has had no analyte applied, so the analyte is
// downloaded and drawn first.
void XGTGWQViewerDialog::RefreshChart()
{
    if (!cbAnalyte->currentText().isEmpty() && m_GTPlot
        && m_GTPlot->title().text() == QLatin1String("Groundwater Quality"))
        Analyte_Clicked(cbAnalyte->currentIndex());
    UpdateAxisScales();
    if (!m_GTPlot)
        return;
    m_GTPlot->replot();
    m_GTPlot->m_Zoomer->setZoomBase(true);
}

// RefreshChart without the check of the analyte.
void XGTGWQViewerDialog::RescaleAndReplot()
{
    UpdateAxisScales();
    if (!m_GTPlot)
        return;
    m_GTPlot->replot();
    m_GTPlot->m_Zoomer->setZoomBase(true);
}

void XGTGWQViewerDialog::Options_Clicked()
{
    if (!m_Item || !m_GTPlot)
        return;
    // Every curve with a symbol takes the new size; then the automatic scaling has the last word.
    if (!ViewerChartOptions::editAndApply(this, QStringLiteral("GW"), m_GTPlot, options(), m_Curves))
        return;
    // Reached only when editAndApply returns true.
    UpdateAxisScales();
    m_GTPlot->replot();
    resetZoomBase();
    m_GTPlot->replot();
}
