// The groundwater-quality viewer's dialog: layout with the parameter row, the analyte list and the
// analyte and method choice, and the hooks of the shared well viewer.
#include "layers/wellcharts/XWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/XWQPlot.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWQData.h"
#include "service/SeriesFetchScope.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

// Builds and runs the groundwater-quality viewer on top of the shared well viewer. The constructor
// fills the analyte and method combos, builds the chart and the pages, restores the remembered
// analyte and method, and draws. The slots for the combos are connected only after the initial
// choices are set. PopulateAnalyteList rebuilds the analyte choice from a database query over the
// listed wells and the current well. Analyte_Clicked is the one path that redraws everything for
// the chosen analyte, and the method slot and RefreshChart both go through it. The remaining
// overrides are hooks that the shared viewer calls to draw, redraw or drop a well's curves.
XWQViewerDialog::XWQViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XWellViewerDialog(parent, { &WellData::GWQShown, &WellData::GWQLineColor, &WellData::GWQSymbol,
                                  &WellData::GWQSymbolColor }, flags)
{
    // The analyte list can be long, so up to 30 entries show before the list scrolls.
    m_AnalyteCombo = new QComboBox(this);
    m_AnalyteCombo->setMaxVisibleItems(30);
    m_MethodCombo = new QComboBox(this);
    if (g_AppData) {
        // Each method is added in the map's key order, with its name as text and its id as item
        // data. The method slot and the saved ParameterID both work with that id.
        const QMap<QString, QString>& methods = g_AppData->m_MeasurementMethodList.m_IDToName;
        for (auto it = methods.cbegin(); it != methods.cend(); ++it)
            m_MethodCombo->addItem(it.value(), it.key());
    }
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();
    // Without an item or collection the constructor stops here, so only the combos exist and no
    // chart, pages or connections are made.
    if (!item || !item->m_CollectionData)
        return;
    // Opening is one operation: a well whose series failed to download is not asked again to draw it.
    SeriesFetchScope operation;

    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = item->pickedWellOfThisLayer();
    setWindowTitle(tr("GW Quality/Subsurface Parameter Time Series [") + m_Collection->m_Name + QStringLiteral("]"));
    // Only users with the dubious role see the switch; its checked state still comes from the
    // saved options.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(options().m_ShowDubiousData);

    m_SymbolNames = symbolNames();
    buildSplitter();
    // The chart has to exist before buildParameterRow, which places it below the parameter row.
    m_WQPlot = new XWQPlot(m_ChartPage, item);
    m_WQPlot->m_Viewer = this;
    m_WQPlot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Plot = m_WQPlot;
    buildParameterRow(m_ChartPage);

    addWellsPage(true);

    // PopulateAnalyteList overwrites m_ExtraText with the first listed analyte, so the saved name
    // is read first and put back afterwards. The unit read there belongs to the first analyte
    // until Analyte_Clicked reads it again.
    const QString remembered = options().m_ExtraText;
    PopulateAnalyteList();
    const int rememberedIndex = m_AnalyteCombo->findText(remembered, Qt::MatchExactly);
    if (rememberedIndex >= 0) {
        m_AnalyteCombo->setCurrentIndex(rememberedIndex);
        options().m_ExtraText = remembered;
    }

    addDataPage();

    // With option 1 the right axis carries levels, so the level data is downloaded before the
    // opening well is shown.
    if (options().m_AuxCurve == 1)
        m_Collection->downloadGWLevelData();
    showOpeningWell();
    m_WQPlot->enableAxis(QwtPlot::yRight, options().m_DisplayWellProfile || options().m_AuxCurve > 0);
    UpdateAxisScales();
    UpdateRightAxisScale();
    // The zoom base is set after the axes are scaled and before the replot, so zooming out returns
    // to these scales.
    m_WQPlot->m_Zoomer->setZoomBase(true);
    m_WQPlot->replot();

    // A saved method id that is not listed falls back to the first entry. The slot is connected
    // after this choice, so setting it does not redraw.
    const int method = m_MethodCombo->findData(options().m_ParameterID);
    m_MethodCombo->setCurrentIndex(method >= 0 ? method : 0);
    connect(m_MethodCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &XWQViewerDialog::MeasurementMethodChangedSlot);
    if (!m_AnalyteCombo->currentText().isEmpty())
        Analyte_Clicked(m_AnalyteCombo->currentIndex());

    restoreSettings();
    ensureWidgetOnScreen(this);
    // The activated signal comes only from user choices, so programmatic changes in
    // PopulateAnalyteList never trigger a redraw.
    connect(m_AnalyteCombo, QOverload<int>::of(&QComboBox::activated), this, &XWQViewerDialog::Analyte_Clicked);
    // The flags are set near the end, so the hooks treat the viewer as not ready while it is being
    // built.
    m_TableHandling = true;
    m_Initialized = true;
    connect(item, &XStationItem::WellPickedSignal, this, &XWQViewerDialog::WellPickedSlot);
}

XWQViewerDialog::~XWQViewerDialog()
{
    // The settings are saved while the widgets still hold their state. m_Closing then stops
    // XWQPlot::updateLayout from redrawing profiles during teardown.
    SaveSettings();
    m_Closing = true;
    m_DataTableTimer.stop();
    // The model is emptied before m_TableData is deleted, so it holds no records that are being
    // freed.
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
    delete m_TableData;
}

void XWQViewerDialog::buildParameterRow(QWidget* page)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Parameter:"), page));
    row->addWidget(m_AnalyteCombo, 1);
    row->addSpacing(12);
    row->addWidget(new QLabel(tr("Measurement Method:"), page));
    row->addWidget(m_MethodCombo, 1);
    // The page's layout must be a QGridLayout, since the result of the cast is used without a
    // check. Row 0 holds the parameter row and row 1 the chart.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    grid->addLayout(row, 0, 0);
    grid->addWidget(m_WQPlot, 1, 0);
}

chartOptions& XWQViewerDialog::options() const
{
    return m_Collection->m_QualityChartOptions;
}

// --- Analytes and methods ---

QString XWQViewerDialog::analyteListQuery(const ZStationData& collection, const QString& currentWellID)
{
    // The query fills a table variable with one row per well id and then lists each analyte that
    // has a sample result at any of those wells, by name.
    QString sql = QStringLiteral("DECLARE @t table (WellId int) ");
    const auto insertWell = [&sql](int wellID) {
        sql += QStringLiteral(" INSERT INTO @t (WellId) VALUES('") + QString::number(wellID) + QStringLiteral("') ");
    };
    // Only wells that are both selected and displayed are inserted, in the container's iteration
    // order.
    for (auto it = collection.m_Wells.cbegin(); it != collection.m_Wells.cend(); ++it) {
        if (it->Selected && it->Displayed)
            insertWell(it->WellID);
    }
    // The current well's id goes into the text only as an integer.
    bool isNumber = false;
    const int current = currentWellID.toInt(&isNumber);
    // The current well is inserted even when it is already listed. For example, with wells 3 and 7
    // listed and current well "7", three rows go in, and the GROUP BY still returns each analyte
    // once. An empty or non-numeric id adds no row.
    if (isNumber)
        insertWell(current);
    return sql + QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [Sample] AS s  ON sr.SampleId = s.SampleId ")
        + QStringLiteral(" INNER JOIN @t ON [@t].WellId = s.WellId ")
        + QStringLiteral(" group by a.AnalyteId, a.Name ORDER BY a.Name");
}

QString XWQViewerDialog::leftAxisTitle(int unitID, const QString& unitText)
{
    // Unknown unit ids fall back to "Measured Value [unit]". For example, id 6 with the unit text
    // "mg/l" gives "Concentration [mg/l]", while ids 11 and 63 ignore the unit text.
    switch (unitID) {
    case 6:
    case 8:
        return QStringLiteral("Concentration [") + unitText + QStringLiteral("]");
    case 9:
    case 10:
        return QStringLiteral("Degrees [") + unitText + QStringLiteral("]");
    case 11:
        return QStringLiteral("Measured Value [-]");
    case 14:
        return QStringLiteral("Radioactivity [") + unitText + QStringLiteral("]");
    case 15:
        return QStringLiteral("Oder units [") + unitText + QStringLiteral("]");
    case 63:
        return QStringLiteral("Assesment [-]");
    default:
        return QStringLiteral("Measured Value [") + unitText + QStringLiteral("]");
    }
}

void XWQViewerDialog::PopulateAnalyteList()
{
    if (!m_Collection)
        return;
    // The current name is kept across the refill. On the first fill the combo is empty, so nothing
    // is kept and the first analyte becomes current.
    const QString remembered = m_AnalyteCombo->count() > 0 ? m_AnalyteCombo->currentText() : QString();
    m_AnalyteList.m_SQL = analyteListQuery(*m_Collection, m_CurrentWellID);
    // The query includes the current well, so a newly picked well's analytes are added to the
    // list.
    m_AnalyteList.execute(true);
    m_AnalyteCombo->clear();
    m_AnalyteCombo->addItems(m_AnalyteList.m_Names);
    const int index = m_AnalyteCombo->findText(remembered, Qt::MatchExactly);
    if (!remembered.isEmpty() && index >= 0)
        m_AnalyteCombo->setCurrentIndex(index);
    // An empty list leaves m_ExtraText unchanged, so the saved analyte survives a refill that
    // finds nothing.
    if (!m_AnalyteCombo->currentText().isEmpty())
        options().m_ExtraText = m_AnalyteCombo->currentText();
    readAnalyteUnit();
}

QString XWQViewerDialog::analyteID() const
{
    // A name that is not listed yields an empty id, and getAnalyteData then returns null.
    return m_AnalyteList.m_NameToID.value(m_AnalyteCombo->currentText());
}

void XWQViewerDialog::readAnalyteUnit()
{
    const QString name = m_AnalyteCombo->currentText();
    if (name.isEmpty() || !g_AppData) {
        m_UnitID = 0;
        m_UnitText.clear();
        return;
    }
    // A name without a unit entry converts to 0, and the text lookup uses the id as a string.
    m_UnitID = g_AppData->m_DBAnalyteUnitList.m_NameToID.value(name).toInt();
    m_UnitText = g_AppData->m_DBWQUnitList2.m_IDToName.value(QString::number(m_UnitID));
}

void XWQViewerDialog::DownloadAnalyteData()
{
    m_Collection->downloadGWQualityData(analyteID());
}

DBGWQData* XWQViewerDialog::getAnalyteData(const QString& wellID) const
{
    const QString analyte = analyteID();
    if (!m_Collection || analyte.isEmpty() || wellID.isEmpty())
        return nullptr;
    return m_Collection->getGWQualityData(wellID, analyte, true);
}

// The index is not used; the combo's current text decides the analyte, which lets other methods
// call this with any index.
void XWQViewerDialog::Analyte_Clicked(int)
{
    const QString name = m_AnalyteCombo->currentText();
    if (name.isEmpty() || !m_Collection)
        return;
    // The scope makes the whole redraw one operation, and the wait cursor is restored to its
    // earlier state at the end.
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    DownloadAnalyteData();
    readAnalyteUnit();
    chartOptions& opts = options();
    opts.m_ExtraText = name;
    opts.m_Title = name;
    opts.m_TitleY = leftAxisTitle(m_UnitID, m_UnitText);
    if (m_WQPlot) {
        m_WQPlot->setTitle(opts.m_Title);
        m_WQPlot->setAxisTitle(QwtPlot::yLeft, opts.m_TitleY);
        // The order matters. All curves are rebuilt, then the axes are scaled, and only then is
        // the zoom base set. The old plot items are cleared before the profile is drawn again, and
        // the zoomer gets the current well's curves once they exist.
        RemoveAllCurves();
        PlotCheckedWells();
        PopulateData(m_CurrentWellID, true);
        UpdateAxisScales();
        m_WQPlot->m_Zoomer->setZoomBase(true);
        m_WQPlot->m_Zoomer->updateScrollBars();
        ClearPlotItems();
        DrawWellProfile(m_CurrentWellID);
        m_WQPlot->replot();
        m_WQPlot->m_Zoomer->setCurrentCurve(findCurve(m_CurrentWellID, false));
        m_WQPlot->m_Zoomer->setCurrentSecondaryCurve(findGWLCurve(m_CurrentWellID));
    }
    XUtility::restoreCursor(cursor);
}

void XWQViewerDialog::MeasurementMethodChangedSlot(int index)
{
    // An index without data, such as -1 after the combo is cleared, is ignored.
    if (!m_MethodCombo->itemData(index).isValid())
        return;
    const QVariant key = m_MethodCombo->currentData();
    // A missing key is stored as "0", which isChosenResult treats as any method. The analyte is
    // then drawn again for the new method.
    options().m_ParameterID = key.isValid() ? key.toString() : QStringLiteral("0");
    Analyte_Clicked(m_AnalyteCombo->currentIndex());
}

// --- Hooks of the shared well viewer ---

void XWQViewerDialog::SetupControlTable(QWidget* parent)
{
    // The flag stays off while the base class builds the table; the constructor turns it on once
    // the viewer is complete.
    m_TableHandling = false;
    XWellViewerDialog::SetupControlTable(parent);
}

bool XWQViewerDialog::viewerReady() const
{
    return m_Initialized;
}

void XWQViewerDialog::setViewerReady(bool ready)
{
    m_Initialized = ready;
}

int XWQViewerDialog::ignoredPickCaller() const
{
    return 1;
}

void XWQViewerDialog::currentWellPicked()
{
    PopulateAnalyteList();
}

void XWQViewerDialog::wellsAdded()
{
    // The analyte list is rebuilt first, so RefreshChart sees the new wells' analytes.
    PopulateAnalyteList();
    RefreshChart();
}

void XWQViewerDialog::plotAddedWell(const QString& wellID)
{
    CreateCurve(wellID);
    CreateGWLCurve(wellID);
}

XPlotCurve* XWQViewerDialog::replotWellCurves(const QString& wellID)
{
    // The level curve is created first here; the returned curve is the quality curve, or null when
    // the well has no chosen results.
    CreateGWLCurve(wellID);
    return CreateCurve(wellID);
}

void XWQViewerDialog::redrawWellCurves(const QString& wellID)
{
    RemoveCurve(wellID);
    CreateGWLCurve(wellID);
    CreateCurve(wellID);
}

XPlotCurve* XWQViewerDialog::symbolCurve(const QString& wellID) const
{
    return findCurve(wellID, true);
}

void XWQViewerDialog::dropCachedSeries(const QString& wellID)
{
    // take() removes the entry and hands back its pointer, which is deleted here. A well without
    // an entry yields null, and deleting null does nothing.
    delete m_Collection->m_QualityCache.take(wellID);
}

QString XWQViewerDialog::addingWellsMessage() const
{
    return tr("Downloading data...");
}
