// The quality viewer's chart: a curve of the chosen results per checked well with its symbol,
// result ids and NeedAttention marks, the wells' levels on the right axis, the current well's black
// curves, automatic scaling with the analyte's reversed axis, the chart options, the dubious-data
// switch and the time-period change.
#include "layers/wellcharts/XWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQPlot.h"
#include "layers/wellcharts/XWQZoomer.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWQData.h"
#include "service/SeriesFetchScope.h"

#include <qwt_symbol.h>
#include <qwt_text.h>

#include <memory>

namespace {
// A result at or below this value has no value and is drawn at 0.
constexpr double kWqNoValue = -999999.0;
} // namespace

bool XWQViewerDialog::isChosenResult(const GWQRecord& record, const QString& methodKey, bool showDubious)
{
    // "0" accepts every method, and any other key must equal the record's method. For example, key
    // "3" rejects a record of method "5".
    if (methodKey != QLatin1String("0") && methodKey != record.MeasurementMethod)
        return false;
    // A dubious result passes only when dubious data is shown.
    return showDubious || record.IsDubious == 0;
}

QPointF XWQViewerDialog::resultPoint(const GWQRecord& record)
{
    // The date is divided by 1000, so 1500 becomes 1.5 seconds. Results of -999999 or lower, such
    // as -1000000, become 0.
    return QPointF(record.MeasurementDateTime / 1000.0, record.Result <= kWqNoValue ? 0.0 : record.Result);
}

// Points and ids are appended in record order and stay parallel, so the n-th id belongs to the
// n-th point. The vectors are not cleared first.
void XWQViewerDialog::chosenResults(const DBGWQData& data, QVector<QPointF>* points, QVector<int>* ids) const
{
    const QString method = options().m_ParameterID;
    const bool dubious = showsDubious();
    for (const GWQRecord* record : data.m_Records) {
        if (!isChosenResult(*record, method, dubious))
            continue;
        *points << resultPoint(*record);
        *ids << record->SampleResultID;
    }
}

XPlotCurve* XWQViewerDialog::PlotWell(QString wellID)
{
    return CreateCurve(wellID);
}

XPlotCurve* XWQViewerDialog::CreateCurve(QString wellID)
{
    // The project is marked modified even when no curve is then built.
    markProjectModified();
    if (!m_Collection || !m_WQPlot)
        return nullptr;
    // The results fetched afresh are needed only while the curve is built.
    const std::unique_ptr<DBGWQData> data(getAnalyteData(wellID));
    if (!data)
        return nullptr;
    QVector<QPointF> points;
    QVector<int> ids;
    chosenResults(*data, &points, &ids);
    // A well with no chosen result gets no curve and a null return.
    if (points.isEmpty())
        return nullptr;
    const WellData* well = collectionWell(wellID);
    // A well that is not in the collection is drawn blue with symbol style 0.
    const QColor lineColor = well ? well->GWQLineColor : QColor(Qt::blue);
    const QColor fillColor = well ? well->GWQSymbolColor : QColor(Qt::blue);
    const int size = XWLViewerDialog::newSymbolSize(options().m_SymbolSize);
    // One pen draws both the line and the symbol outline.
    const QPen pen(QBrush(lineColor, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* curve = new XPlotCurve(wellID);
    curve->setPen(pen);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(well ? well->GWQSymbol : 0)),
                                   QBrush(fillColor, Qt::SolidPattern), pen, QSize(size, size)));
    curve->setSamples(points);
    // The ids must match the samples one to one, so that a pick or marker maps back to a
    // SampleResultID.
    curve->setSampleIds(ids.constData(), ids.size());
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_WQPlot);
    // Attention marks are drawn only for users with the attention role. They use the chosen method
    // but include dubious results, and each cross sits at the result's own point.
    if (RecordTableModel::userHoldsRole(XWQZoomer::AttentionRole)) {
        const QString method = options().m_ParameterID;
        for (const GWQRecord* record : data->m_Records) {
            if (record->NeedAttention != 0 && isChosenResult(*record, method, true)) {
                const QPointF at = resultPoint(*record);
                curve->AddMarker(record->SampleResultID, at.x(), at.y(), QwtSymbol::XCross);
            }
        }
    }
    m_Curves << curve;
    return curve;
}

XPlotCurve* XWQViewerDialog::CreateGWLCurve(QString wellID)
{
    return addLevelCurve(wellID);
}

void XWQViewerDialog::PlotCurrentWell(QString wellID, DBGWQData* data)
{
    // Only one current-well curve exists at a time, so a second call does nothing while
    // m_ActiveCurve is set.
    if (m_ActiveCurve || !m_Collection || !m_WQPlot || wellID.isEmpty())
        return;
    const WellData* well = collectionWell(wellID);
    // A selected well gets no black curve.
    if (well && well->Selected)
        return;
    std::unique_ptr<DBGWQData> fetched;
    // Fetched data is freed on return, while data passed in by the caller stays the caller's.
    if (!data) {
        fetched.reset(getAnalyteData(wellID));
        data = fetched.get();
    }
    if (!data)
        return;
    markProjectModified();
    QVector<QPointF> points;
    QVector<int> ids;
    chosenResults(*data, &points, &ids);
    if (points.isEmpty())
        return;
    const int size = XWLViewerDialog::newSymbolSize(options().m_SymbolSize);
    auto* curve = new XPlotCurve(wellID);
    // The current-well curve is black, 2 pixels wide, with white-filled symbols, and it cannot be
    // picked.
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    curve->setSamples(points);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_WQPlot);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(2)),
                                   QBrush(Qt::white, Qt::SolidPattern),
                                   QPen(QBrush(Qt::black, Qt::SolidPattern), 1.0, Qt::SolidLine), QSize(size, size)));
    curve->setSampleIds(ids.constData(), ids.size());
    m_ActiveCurve = curve;
    // The analyte's axis may run downwards.
    fitCurrentCurve(curve, true);
}

void XWQViewerDialog::CreateCurrentGWLCurve(QString wellID)
{
    addCurrentLevelCurve(wellID, true);
}

void XWQViewerDialog::PlotCheckedWells()
{
    plotCheckedWells(false, true);
}

void XWQViewerDialog::plotCheckedCurves()
{
    PlotCheckedWells();
}

void XWQViewerDialog::plotCurrentCurves(const QString& wellID)
{
    PlotCurrentWell(wellID, nullptr);
    CreateCurrentGWLCurve(wellID);
}

XPlotCurve* XWQViewerDialog::findCurve(QString wellID, bool qualityOnly) const
{
    return findWellCurve(wellID, qualityOnly);
}

XPlotCurve* XWQViewerDialog::findGWLCurve(QString wellID) const
{
    return findLevelCurve(wellID);
}

bool XWQViewerDialog::SetCurrentCurve(QString wellID)
{
    return makeCurvesCurrent(wellID);
}

void XWQViewerDialog::RemoveCurve(QString wellID)
{
    removeWellCurves(wellID);
    if (m_WQPlot)
        m_WQPlot->replot();
}

void XWQViewerDialog::RemoveCurves(QStringList wellIDs)
{
    for (const QString& id : qAsConst(wellIDs))
        removeWellCurves(id);
    if (m_WQPlot)
        m_WQPlot->replot();
}

void XWQViewerDialog::ReplotCurve(int WellID)
{
    replotEditedWell(WellID);
}

// The quality curve goes before the level curve, so that it is the well's first.
void XWQViewerDialog::replotEditedCurves(const QString& wellID)
{
    RemoveCurve(wellID);
    CreateCurve(wellID);
    CreateGWLCurve(wellID);
}

void XWQViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_WQPlot)
        return;
    double lo = 0.0;
    double hi = 0.0;
    // When scaleAxesFromOptions returns true the left axis stays as it was set there. Otherwise
    // the lo and hi it filled are turned into a scale by twentiethScale.
    if (scaleAxesFromOptions({ &padByTwentieth, false, true }, &lo, &hi))
        return;
    const WellChartAxes::Scale scale = WellChartAxes::twentiethScale(lo, hi);
    // The analyte id goes into the text only as an integer.
    const int analyte = analyteID().toInt();
    // An analyte id that is empty or not a number converts to 0, so the database is not queried
    // and the axis is not reversed.
    const bool reversed = analyte > 0
        && XUtility::getScalarInt(
               QStringLiteral("Select ReverseYAxis from Analyte where AnalyteID = %1").arg(analyte)) > 0;
    applyLeftScale(scale.lower, scale.upper, scale.step, reversed);
}

void XWQViewerDialog::UpdateRightAxisScale()
{
    scaleLevelAxis();
}

void XWQViewerDialog::RescaleAndReplot()
{
    UpdateChart();
}

void XWQViewerDialog::RefreshChart()
{
    if (!m_WQPlot)
        return;
    // A chart that still has the default title has drawn no analyte yet, so the current one is
    // drawn in full first.
    if (!m_AnalyteCombo->currentText().isEmpty()
        && m_WQPlot->title().text() == QLatin1String("GW Quality/Subsurface Parameter"))
        Analyte_Clicked(m_AnalyteCombo->currentIndex());
    UpdateAxisScales();
    m_WQPlot->replot();
    // The zoom base is taken after the replot, from the axes as now scaled.
    m_WQPlot->m_Zoomer->setZoomBase(true);
}

void XWQViewerDialog::DrawWellProfile(QString wellID)
{
    if (!m_WQPlot || !m_Collection)
        return;
    const chartOptions& opts = options();
    // With option 1 the right axis carries levels and keeps their title, even when no profile is
    // drawn.
    if (opts.m_AuxCurve == 1)
        m_WQPlot->setAxisTitle(QwtPlot::yRight, QwtText(opts.m_TitleYRight1));
    if (!opts.m_DisplayWellProfile || wellID.isEmpty())
        return;
    // Only when the right axis does not carry levels does the profile name the axis, with the
    // length unit and the well id.
    if (opts.m_AuxCurve != 1)
        m_WQPlot->setAxisTitle(QwtPlot::yRight,
            QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), wellID)));
    // The profile items go into m_PlotItems and sit at the right edge of the current zoom
    // rectangle.
    WellChartAxes::addWellProfile(m_WQPlot, m_PlotItems, *m_Collection, wellID,
                                  m_WQPlot->m_Zoomer->zoomRect().right());
}

void XWQViewerDialog::Options_Clicked()
{
    // After the options change, the checked wells are plotted again.
    if (m_WQPlot)
        editLevelChartOptions([this] { PlotCheckedWells(); });
}

void XWQViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection)
        return;
    // The choice is stored in the collection's options, so it persists with them.
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    redrawAfterSwitch();
    if (m_WQPlot)
        m_WQPlot->replot();
}

void XWQViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_WQPlot)
        return;
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    relistForPeriod();
    chartOptions& opts = options();
    const bool metric = RecordTableModel::metricUser();
    // The right-axis titles follow the user's unit system, and the match ignores case. For
    // example, a metric user turns "Level [ft]" into "Level [m]", and "[M]" is matched as well.
    for (QString* title : { &opts.m_TitleYRight1, &opts.m_TitleYRight2 }) {
        if (metric)
            title->replace(QStringLiteral("[ft]"), QStringLiteral("[m]"), Qt::CaseInsensitive);
        else
            title->replace(QStringLiteral("[m]"), QStringLiteral("[ft]"), Qt::CaseInsensitive);
    }
    // The axes are rescaled after the relisting and the title changes, and the data table is
    // refilled last.
    rescaleForPeriod();
    PopulateData(m_CurrentWellID, true);
    XUtility::restoreCursor(cursor);
}
