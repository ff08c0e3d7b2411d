// The groundwater dashboard: its form and kinds on the frame, the control-table rows of its wells,
// the well operations through which the wells layer keeps it in step, the pick of a well, the
// add-chart dialog, the two check boxes and the label and time-period changes.
#include "layers/dashboards/QuorvelGroundwaterCharts.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/AddGroundwaterChart.h"
#include "layers/wellcharts/WellControlRows.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <qcustomplot.h>

// Explicit instantiation of the frame for wells. The extern declaration in the header keeps the
// other files from instantiating it again.
template class SiteChartDashboard<XStationItem, ZStationData, WellData>;

QuorvelGroundwaterCharts::QuorvelGroundwaterCharts(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : SiteChartDashboard(parent, item, flags, QStringLiteral("QuorvelGroundwaterCharts"),
        { &ZStationData::m_Wells, &ZStationData::wellKey, &WellData::WellID, &ZStationData::m_ShowDubiousData,
            &ZStationData::labelText, "WellId" })
{
    // Each entry holds the kind, a chart-name stem, a flag that is true only for quality, an
    // inserter that gets the splitter position and the dialog's choice, and a drawer that puts one
    // well on every chart of the kind.
    setChartKinds({
        { XEnum::ctGWL, "GWLChart", false, [this](int at, const AddChartDialog&) { return InsertGWLChart(at); },
            [this](const QString& id) { DrawWellOnGWLCharts(id, false); } },
        { XEnum::ctGWQ, "GWQChart", true,
            [this](int at, const AddChartDialog& choice) { return InsertGWQChart(at, choice.GetAnalyteID()); },
            [this](const QString& id) { DrawWellOnGWQCharts(id, false); } },
        { XEnum::ctGWP, "GWPChart", false,
            [this](int at, const AddChartDialog& choice) { return InsertGWPChart(at, choice.GetInterval()); },
            [this](const QString& id) { DrawWellOnGWPCharts(id, false); } },
    });
    // The flag returned here is handed back to restoreCursor at the end of the constructor.
    bool cursor = XUtility::setWaitCursor();
    resize(1005, 621);
    TableTabWidget->setTabText(0, tr("Wells"));
    TableTabWidget->widget(0)->setObjectName(QStringLiteral("WellsTab"));
    cbShowDubiousData->setText(tr("Dubious Data"));
    cbShowDynamicWL = new QCheckBox(tr("Dynamic WL"), this);
    cbShowDynamicWL->setObjectName(QStringLiteral("cbShowDynamicWL"));
    cbShowDynamicWL->setToolTip(tr("Check to include dynamic water level in the chart"));
    // The box follows the dubious-data box in the button row.
    if (auto* row = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout()))
        row->insertWidget(row->indexOf(cbShowDubiousData) + 1, cbShowDynamicWL);
    // All three buttons act on the selected well, so they share one tool tip.
    for (QPushButton* button : { pbPanto, pbGoto, buttonOk })
        button->setToolTip(tr("Go to the selected well"));
    // Without a collection the construction is not finished, and initialize returns early as well.
    if (m_Collection)
        finishConstruction();
    XUtility::restoreCursor(cursor);
    connect(cbShowDubiousData, &QCheckBox::stateChanged, this, &QuorvelGroundwaterCharts::ShowDubiousChanged);
    // clicked, unlike stateChanged, is not emitted by setChecked. This lets initialize set the box
    // from the collection without starting a redraw.
    connect(cbShowDynamicWL, &QCheckBox::clicked, this, &QuorvelGroundwaterCharts::ShowDynamicWLClicked);
}

void QuorvelGroundwaterCharts::initialize()
{
    if (!m_Collection)
        return;
    // Set before the frame's initialize because GWLPoints reads the box, so the first level curves
    // already follow the collection's dynamic-level setting.
    cbShowDynamicWL->setChecked(m_Collection->m_ShowDynamicWL);
    XChartDashboard::initialize();
    UpdateWellProfile();
    // UniqueConnection stops a repeated initialize from connecting the pick twice, which would
    // handle every pick twice.
    if (m_Item)
        connect(m_Item.data(), &XStationItem::WellPickedSignal, this, &QuorvelGroundwaterCharts::WellPickedSlot,
            Qt::UniqueConnection);
}

// --- The frame's questions ---

void QuorvelGroundwaterCharts::connectChart(XChart* chart)
{
    QCPAxis* xAxis = chart->m_Plot->xAxis;
    QCPAxis* yAxis = chart->m_Plot->yAxis;
    if (chart->m_Type == XEnum::ctGWL) {
        // The casing and perforations stand in pixels: every range change places them anew.
        connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &QuorvelGroundwaterCharts::UpdateWellProfile);
        connect(yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &QuorvelGroundwaterCharts::UpdateWellProfile);
    } else if (chart->m_Type == XEnum::ctGWQ) {
        // Quality charts place their MCL again when y changes, and they redraw when the chart's
        // measurement method changes.
        connect(yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &XChartDashboard::UpdateMCL);
        connect(chart, &XChart::MeasurementMethodChangedSignal, this, &QuorvelGroundwaterCharts::UpdateGWQChart);
    }
    // Both slots are connected for every kind. UpdateWellProfile itself only touches level charts.
    connect(chart, &XChart::ResizedSignal, this, &QuorvelGroundwaterCharts::UpdateWellProfile);
    connect(chart, &XChart::ResizedSignal, this, &XChartDashboard::UpdateMCL);
}

QString QuorvelGroundwaterCharts::initialPick() const
{
    // Without the layer item the pick is empty, which leaves no current well.
    return m_Item ? m_Item->pickedWellOfThisLayer() : QString();
}

void QuorvelGroundwaterCharts::chartRestored(XChart* chart)
{
    // Reversal is a per-analyte setting in the project database, so a restored quality chart has
    // to ask for it again.
    if (chart->m_Type == XEnum::ctGWQ && analyteReversesYAxis(chart->GetParameter()))
        chart->m_Plot->yAxis->setRangeReversed(true);
}

void QuorvelGroundwaterCharts::redrawOverlays()
{
    UpdateWellProfile();
}

void QuorvelGroundwaterCharts::insertDefaultChart()
{
    InsertGWLChart(0);
}

void QuorvelGroundwaterCharts::addChartAt(int position)
{
    // The dialog's analyte query reads @t, which addChartSqlPrefix declares and fills with the
    // listed wells.
    AddGroundwaterChart dialog(this, addChartSqlPrefix());
    insertChosenChart(dialog, position);
}

QString QuorvelGroundwaterCharts::pickFirstText() const
{
    return tr("Pick a well first!");
}

// --- Control table ---

void QuorvelGroundwaterCharts::setupControlTable()
{
    // Fifteen widths: three for On, Color and Symbol, then twelve for IdColumn through
    // MaxPerforatedColumn, which is the count WellColumnCount - IdColumn gives.
    buildControlTable(QStringList { tr("On"), tr("Color"), tr("Symbol") } + WellControlRows::wellLabels(m_Collection),
        { 24, 70, 70, 70, 70, 150, 70, 70, 120, 70, 100, 100, 70, 100, 100 });
}

void QuorvelGroundwaterCharts::fillSiteRow(int row, const WellData& record)
{
    fillStyleCells(row, record);
    const QStringList texts = WellControlRows::wellTexts(record, *m_Collection);
    // The i-th text goes into column IdColumn + i. Leaving out ItemIsEditable keeps the well cells
    // read-only.
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_ControlTable->setItem(row, IdColumn + i, item);
    }
}

// --- Well operations ---

bool QuorvelGroundwaterCharts::AddWell(const QString& wellID)
{
    return addSite(wellID);
}

void QuorvelGroundwaterCharts::AddWells(const QStringList& wellIDs)
{
    addFeatures(wellIDs, [this](const QString& id) { AddWell(id); });
}

void QuorvelGroundwaterCharts::RemoveWell(const QString& wellID)
{
    removeSite(wellID);
}

void QuorvelGroundwaterCharts::RemoveWells(const QStringList& wellIDs)
{
    removeEach(wellIDs, [this](const QString& id) { RemoveWell(id); });
}

void QuorvelGroundwaterCharts::WellPickedSlot(int wellId)
{
    // The layer signals an int id, while the collection is keyed by its string form.
    const QString id = QString::number(wellId);
    const WellData* picked = site(id);
    // A pick of a well that is not in the collection is ignored.
    if (!picked)
        return;
    // The callback redraws the profile and MCL for the new current well. Before initialization
    // there are no charts to draw on, so it does nothing.
    switchCurrentFeature(id, picked->Selected, [this] {
        if (!m_Initialized)
            return;
        RemoveWellProfile();
        DrawWellProfile(m_CurrentFeatureID);
        DrawMCL();
    });
}

void QuorvelGroundwaterCharts::UpdateCurveNames()
{
    if (m_Collection)
        renameCurves([this](const QString& id) { return m_Collection->labelTextById(id); });
}

// --- Redraws ---

void QuorvelGroundwaterCharts::removeWellFromKind(const QString& id, int kind)
{
    // Both removals run on every chart of the kind, because a well appears as a graph on level and
    // quality charts and as bars on production charts.
    for (XChart* chart : chartsOfKind(kind)) {
        chart->RemoveGraph(id);
        chart->RemoveBars(id);
    }
}

void QuorvelGroundwaterCharts::updateChartsOfKind(int wellId, int kind)
{
    const QString id = QString::number(wellId);
    // Only wells of the collection are redrawn.
    if (!site(id))
        return;
    bool cursor = XUtility::setWaitCursor();
    // The old curve goes first, so the draw adds a fresh curve instead of a second copy.
    removeWellFromKind(id, kind);
    // Any kind other than level or quality is drawn as production.
    if (kind == XEnum::ctGWL)
        DrawWellOnGWLCharts(id, false);
    else if (kind == XEnum::ctGWQ)
        DrawWellOnGWQCharts(id, false);
    else
        DrawWellOnGWPCharts(id, false);
    XUtility::restoreCursor(cursor);
}

void QuorvelGroundwaterCharts::UpdateGWLCharts(int wellId)
{
    updateChartsOfKind(wellId, XEnum::ctGWL);
}

void QuorvelGroundwaterCharts::UpdateGWQCharts(int wellId)
{
    updateChartsOfKind(wellId, XEnum::ctGWQ);
}

void QuorvelGroundwaterCharts::UpdateGWPCharts(int wellId)
{
    updateChartsOfKind(wellId, XEnum::ctGWP);
}

void QuorvelGroundwaterCharts::UpdateGWQChart(XChart* chart, int MeasurementMethodID)
{
    Q_UNUSED(MeasurementMethodID); // the chart's box holds the new method
    // Only this chart is redrawn, for every well of the pass.
    if (chart)
        redrawChart(chart, passSites(), [this](const QString& id) { DrawWellOnGWQCharts(id, false); });
}

void QuorvelGroundwaterCharts::ShowDubiousChanged()
{
    if (!m_Initialized)
        return;
    chartShowDubiousData() = cbShowDubiousData->isChecked();
    // The dubious setting affects all three kinds, so each listed well is redrawn on each of them.
    redrawListed([this](int id) {
        UpdateGWLCharts(id);
        UpdateGWQCharts(id);
        UpdateGWPCharts(id);
    });
}

void QuorvelGroundwaterCharts::ShowDynamicWLClicked()
{
    if (!m_Initialized)
        return;
    m_Collection->m_ShowDynamicWL = cbShowDynamicWL->isChecked();
    // Dynamic levels appear only on level charts, so only those are redrawn.
    redrawListed([this](int id) { UpdateGWLCharts(id); });
}

void QuorvelGroundwaterCharts::TimePeriodChanged()
{
    bool cursor = XUtility::setWaitCursor();
    // passSites also includes the current well when it is not listed, so its black curve follows
    // the new period too. Quality charts are left as they are.
    for (const QString& id : passSites()) {
        UpdateGWLCharts(id.toInt());
        UpdateGWPCharts(id.toInt());
    }
    ResetClicked();
    // Before initialization there are no charts for the MCL lines.
    if (m_Initialized)
        DrawMCL();
    RefreshChartSelection();
    XUtility::restoreCursor(cursor);
}
