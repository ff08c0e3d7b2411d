// The chart dashboard frame: the form, the chart stack and its synchronised x axes, the chart
// menu, axes, legend, margins, cursor and threshold lines, map navigation, the image of the stack,
// the settings and the capture and restore of the chart layout.
#include "layers/dashboards/XChartDashboard.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>
#include <vtkCamera.h>

#include <cfloat>

namespace {
// Every chart is scaled to this many pixels wide in the saved or printed image, with its height
// scaled to match. For example, a plot of 500 by 200 becomes 2000 by 800.
constexpr int DashboardImageWidth = 2000;
// A stored column layout of the control table is restored only when it was saved under this same
// number. Raising the number makes every earlier saved header state be ignored.
constexpr int DashboardHeaderStateVersion = 4;

// Makes a button owned by parent, with an object name and a keyboard shortcut parsed from text
// such as "Alt+P".
QPushButton* dashboardButton(QWidget* parent, const QString& name, const QString& text, const QString& shortcut)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setShortcut(QKeySequence(shortcut));
    return button;
}

// An empty icon path gives an entry without an icon. The enabled flag lets the chart menu show
// entries it cannot perform, such as moving the top chart up, as greyed out.
QAction* dashboardAction(QMenu* menu, const QString& icon, const QString& text, bool enabled = true)
{
    QAction* action = icon.isEmpty() ? menu->addAction(text) : menu->addAction(QIcon(icon), text);
    action->setEnabled(enabled);
    return action;
}
} // namespace

// Eleven symbol names are fixed here in this order. Settings go in a group named after className,
// so each dashboard class keeps its own window geometry and header state.
XChartDashboard::XChartDashboard(QWidget* parent, Qt::WindowFlags flags, const QString& className)
    : XDialog(parent, flags)
    , m_SymbolNames({ QStringLiteral("None"), QStringLiteral("Dot"), QStringLiteral("Cross"), QStringLiteral("Plus"),
          QStringLiteral("Circle"), QStringLiteral("Disc"), QStringLiteral("Square"), QStringLiteral("Diamond"),
          QStringLiteral("Star"), QStringLiteral("Triangle"), QStringLiteral("Downward Triangle") })
    , m_SettingsGroup(QStringLiteral("Dialogs/") + className)
{
    buildForm(className);
    // The chart splitter goes into the layout of the first chart tab, so it needs buildForm to
    // have run first.
    m_ChartSplitter = new QSplitter(Qt::Vertical);
    m_ChartSplitter->setObjectName(QStringLiteral("splitter"));
    ChartTabWidget->widget(0)->layout()->addWidget(m_ChartSplitter);
    // The single-shot timer calls the no-argument UpdateDataTable once, DataTableDelayMs after it
    // is started; releaseCharts stops it.
    m_DataTableTimer = new QTimer(this);
    m_DataTableTimer->setSingleShot(true);
    m_DataTableTimer->setInterval(DataTableDelayMs);
    connect(m_DataTableTimer, &QTimer::timeout, this, qOverload<>(&XChartDashboard::UpdateDataTable));
    connect(buttonOk, &QPushButton::clicked, this, &XChartDashboard::accept);
    connect(pbPanto, &QPushButton::clicked, this, &XChartDashboard::PantoClicked);
    connect(pbGoto, &QPushButton::clicked, this, &XChartDashboard::GoToClicked);
}

XChartDashboard::~XChartDashboard()
{
    // Charts are disconnected and deleted here, while the dashboard is still whole, before Qt
    // deletes the remaining child widgets.
    releaseCharts();
}

// Builds a vertical splitter with the chart tabs above the control-table tabs, both with tabs on
// the left side, and a row below with the dubious-data box and the buttons.
void XChartDashboard::buildForm(const QString& className)
{
    setObjectName(className);
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    setWindowTitle(QStringLiteral("Dialog"));
    auto* grid = new QVBoxLayout(this);
    tabsplitter = new QSplitter(Qt::Vertical, this);
    tabsplitter->setObjectName(QStringLiteral("tabsplitter"));
    grid->addWidget(tabsplitter);

    ChartTabWidget = new QTabWidget(tabsplitter);
    ChartTabWidget->setObjectName(QStringLiteral("ChartTabWidget"));
    ChartTabWidget->setTabPosition(QTabWidget::West);
    auto* chartsTab = new QWidget;
    chartsTab->setObjectName(QStringLiteral("ChartsTab"));
    auto* chartsLayout = new QVBoxLayout(chartsTab);
    chartsLayout->setObjectName(QStringLiteral("ChartsVerticalLayout"));
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    ChartTabWidget->addTab(chartsTab, tr("Charts"));

    TableTabWidget = new QTabWidget(tabsplitter);
    TableTabWidget->setObjectName(QStringLiteral("TableTabWidget"));
    TableTabWidget->setTabPosition(QTabWidget::West);
    auto* featuresTab = new QWidget;
    auto* featuresLayout = new QVBoxLayout(featuresTab);
    featuresLayout->setContentsMargins(0, 0, 0, 0);
    m_ControlTable = new XTableWidget(featuresTab);
    m_ControlTable->setObjectName(QStringLiteral("m_ControlTable"));
    m_ControlTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    featuresLayout->addWidget(m_ControlTable);
    // The control-table tab is added with an empty title.
    TableTabWidget->addTab(featuresTab, QString());

    auto* buttons = new QHBoxLayout;
    cbShowDubiousData = new QCheckBox(this);
    cbShowDubiousData->setObjectName(QStringLiteral("cbShowDubiousData"));
    cbShowDubiousData->setToolTip(tr("Check to include dubious data in the chart"));
    buttons->addWidget(cbShowDubiousData);
    // The expanding spacer keeps the check box at the left and pushes the buttons to the right.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbPanto = dashboardButton(this, QStringLiteral("pbPanto"), tr("&Pan To"), QStringLiteral("Alt+P"));
    pbGoto = dashboardButton(this, QStringLiteral("pbGoto"), tr("&Zoom To"), QStringLiteral("Alt+Z"));
    pbAction = dashboardButton(this, QStringLiteral("pbAction"), tr("More &Actions"), QStringLiteral("Alt+S"));
    pbAction->setToolTip(tr("Save the chart"));
    buttonOk = dashboardButton(this, QStringLiteral("buttonOk"), tr("&Close"), QStringLiteral("Alt+C"));
    buttonOk->setDefault(true);
    for (QPushButton* button : { pbPanto, pbGoto, pbAction, buttonOk })
        buttons->addWidget(button);
    grid->addLayout(buttons);

    // The menu belongs to the More Actions button; setMenu makes a click on that button open it.
    auto* actions = new QMenu(pbAction);
    connect(actions->addAction(QIcon(QStringLiteral(":/images/ZoomoutCharts.png")), tr("Zoom Out All Charts")),
        &QAction::triggered, this, &XChartDashboard::ResetClicked);
    actions->addSeparator();
    connect(actions->addAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Chart")), &QAction::triggered,
        this, &XChartDashboard::SaveImage);
    connect(actions->addAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Chart")), &QAction::triggered,
        this, &XChartDashboard::Print_Clicked);
    pbAction->setMenu(actions);
}

// Shows the dubious-data box only to users whose role list holds role 14, then applies the saved
// heights of the chart and table areas and the stored window settings.
void XChartDashboard::finishConstruction()
{
    // Dubious records are offered only to a user who may see them.
    if (!g_CurrentUser || !g_CurrentUser->m_RoleIDs.contains(14)) {
        // The box is also unchecked, so a hidden box cannot leave dubious data switched on.
        cbShowDubiousData->setChecked(false);
        cbShowDubiousData->hide();
    }
    tabsplitter->setSizes(chartSplitterSizes());
    restoreSettings();
}

// --- Charts ---

XChart* XChartDashboard::CreateChart(const QString& name, int kind)
{
    // The count before insertion is the index just past the last chart, so a new chart always goes
    // to the bottom of the stack.
    const int position = m_ChartSplitter->count();
    // The chart gets a copy of the measurement method names by ID, or an empty map when there is
    // no application data.
    const QMap<QString, QString> methods
        = g_AppData ? g_AppData->m_MeasurementMethodList.m_IDToName : QMap<QString, QString>();
    auto* chart = new XChart(m_ChartSplitter, static_cast<XEnum::ChartType>(kind), methods);
    chart->setObjectName(name);
    chart->setMinimumSize(0, 80);
    QCPAxisRect* rect = chart->m_Plot->axisRect();
    // Only the left margin is fixed, starting at 30 pixels. YAxisRangeChanged later gives every
    // chart the widest left margin any chart needs, so all plot areas start at the same x.
    rect->setAutoMargins(QCP::msRight | QCP::msTop | QCP::msBottom);
    rect->setMargins(QMargins(30, 0, 0, 0));

    QCPAxis* xAxis = chart->m_Plot->xAxis;
    QCPAxis* yAxis = chart->m_Plot->yAxis;
    // A new y range can change the width of the tick labels, so the left margins are aligned
    // again.
    connect(yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &XChartDashboard::YAxisRangeChanged);
    // Any change of range or size rewrites the stored chart layout at once.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &XChartDashboard::updateSettings);
    connect(yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &XChartDashboard::updateSettings);
    connect(chart, &XChart::ResizedSignal, this, &XChartDashboard::updateSettings);
    connect(chart, &XChart::MouseLeft, this, &XChartDashboard::MouseLeftChart);
    connect(chart->m_Plot, &QCustomPlot::mouseMove, this, &XChartDashboard::MouseMovedInChart);
    // Selecting a graph or a bar set fills the data table for that series.
    connect(chart, &XChart::GraphSelected, this, qOverload<const QString&>(&XChartDashboard::UpdateDataTable));
    connect(chart, &XChart::BarSelected, this, qOverload<const QString&>(&XChartDashboard::UpdateDataTable));
    connectChart(chart);

    m_ChartSplitter->insertWidget(position, chart);
    chart->m_Plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart->m_Plot, &QWidget::customContextMenuRequested, this, &XChartDashboard::contextMenuRequest);

    // Every pair of existing charts is unlinked first. syncAllCharts then links each pair again,
    // now with the new chart included.
    for (XChart* a : qAsConst(m_ChartList)) {
        for (XChart* b : qAsConst(m_ChartList))
            a->UnsyncXRange(b);
    }
    m_ChartList.append(chart);
    syncAllCharts();
    return chart;
}

// Links each ordered pair of distinct charts, so n charts give n(n-1) links. Three charts give
// six.
void XChartDashboard::syncAllCharts()
{
    for (XChart* a : qAsConst(m_ChartList)) {
        for (XChart* b : qAsConst(m_ChartList)) {
            if (a != b)
                a->SyncXRange(b);
        }
    }
}

// The list is copied and cleared, and the current chart reset, before anything is deleted. Every
// signal from each chart, its plot and its axes to this dashboard is cut first, so no signal sent
// while a chart is torn down reaches these slots.
void XChartDashboard::releaseCharts()
{
    m_DataTableTimer->stop();
    const QList<XChart*> charts = m_ChartList;
    m_ChartList.clear();
    m_CurrentChart = nullptr;
    for (XChart* chart : charts) {
        disconnect(chart, nullptr, this, nullptr);
        disconnect(chart->m_Plot, nullptr, this, nullptr);
        disconnect(chart->m_Plot->xAxis, nullptr, this, nullptr);
        disconnect(chart->m_Plot->yAxis, nullptr, this, nullptr);
    }
    qDeleteAll(charts);
}

// Gives the chart's index in the splitter, counted from the top. It is -1 for null or for a widget
// that is not in the splitter.
int XChartDashboard::positionOf(XChart* chart) const
{
    return chart ? m_ChartSplitter->indexOf(chart) : -1;
}

void XChartDashboard::ReplotAllCharts()
{
    for (XChart* chart : qAsConst(m_ChartList))
        chart->m_Plot->replot();
}

// Removes the graph and the bar set with this id from every chart.
void XChartDashboard::removeFeatureCurves(const QString& id)
{
    for (XChart* chart : qAsConst(m_ChartList)) {
        chart->RemoveGraph(id);
        chart->RemoveBars(id);
    }
}

// Runs step once for each id while the shared progress bar advances one unit per id. The first bar
// is hidden when there are fewer than two ids. processEvents lets the bar paint before the work
// starts. Without application data the steps run with no progress shown.
void XChartDashboard::runWithProgress(const QStringList& ids, const std::function<void(const QString&)>& step)
{
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (progress) {
        progress->setProgress(0, ids.size());
        progress->setMessage(tr("Downloading data..."));
        progress->show();
        if (ids.size() < 2)
            progress->m_FirstBar->hide();
    }
    QCoreApplication::processEvents();
    for (const QString& id : ids) {
        step(id);
        if (progress)
            progress->stepBy(1);
    }
    if (progress) {
        progress->hide();
        // The first bar is shown again so later users of the shared progress bar find it as
        // before.
        progress->m_FirstBar->show();
    }
}

// Removes each chart's current graph and bars, except a series whose name is id when selected is
// false. Example: with current graph "W1", a call with id "W1" and selected false keeps it, while
// id "W1" with selected true, or id "W2", removes it.
void XChartDashboard::dropTransientCurves(const QString& id, bool selected)
{
    for (XChart* chart : qAsConst(m_ChartList)) {
        if (chart->m_CurrentGraph && !(chart->m_CurrentGraph->objectName() == id && !selected))
            chart->RemoveGraph(chart->m_CurrentGraph);
        if (chart->m_CurrentBars && !(chart->m_CurrentBars->objectName() == id && !selected))
            chart->RemoveBars(chart->m_CurrentBars);
    }
}

// Renames every graph and bar set through label, given the series object name, then replots each
// chart.
void XChartDashboard::renameCurves(const std::function<QString(const QString&)>& label)
{
    for (XChart* chart : qAsConst(m_ChartList)) {
        const QMap<QString, QCPGraph*> graphs = chart->GetGraphMap();
        for (QCPGraph* graph : graphs)
            graph->setName(label(graph->objectName()));
        const QMap<QString, QCPBars*> bars = chart->GetBarsMap();
        for (QCPBars* set : bars)
            set->setName(label(set->objectName()));
        chart->m_Plot->replot();
    }
}

// The layout, the dubious-data choice and the settings are read before any chart exists. Saved
// charts are then rebuilt, or a default chart is made, and only then are the listed features
// drawn. m_Initialized is set only at the end, which keeps resize and UpdateMCL from drawing
// threshold lines too early.
void XChartDashboard::initialize()
{
    bool cursor = XUtility::setWaitCursor();
    if (g_AppData)
        g_AppData->m_Loading = true;
    m_CurrentFeatureID = initialPick();
    cbShowDubiousData->setChecked(chartShowDubiousData());
    setupControlTable();
    restoreSettings();
    fillControlTable();

    // With no saved layout, only the default chart is made, and no features are drawn here.
    if (chartLayout().isEmpty()) {
        insertDefaultChart();
    } else {
        // A copy is needed: restoring a chart sets its axis ranges, which fires updateSettings,
        // and that clears and rebuilds chartLayout while this loop is still running.
        const QList<ComboChart> records = chartLayout();
        QList<int> heights;
        for (const ComboChart& record : records) {
            // A record of a kind this dashboard does not draw makes no chart.
            if (chartName(record.m_ChartType).isEmpty())
                continue;
            restoreChart(record);
            heights << record.m_Height;
        }
        // Heights are collected only for charts that were made, so they line up with the splitter
        // entries in order.
        m_ChartSplitter->setSizes(heights);

        runWithProgress(listedFeatures(), [this](const QString& id) { drawFeature(id); });
        // Runs after all data is drawn, because it needs each chart's data bounds.
        linearizeNonPositiveLogCharts();
    }
    m_Initialized = true;
    if (g_AppData)
        g_AppData->m_Loading = false;
    // Aligns the left margins once, now that every chart has its data.
    YAxisRangeChanged();
    DrawMCL();
    XUtility::restoreCursor(cursor);
}

// Rebuilds one chart from its saved record. Quality charts also get their analyte, their threshold
// value and their measurement method. The method is chosen with combo signals blocked, so
// restoring it does not act as a user choice.
void XChartDashboard::restoreChart(const ComboChart& record)
{
    XChart* chart = CreateChart(chartName(record.m_ChartType), record.m_ChartType);
    chart->m_Interval = record.m_ProductionInterval;
    if (isQualityKind(record.m_ChartType)) {
        chart->m_AnalyteID = record.m_Parameter;
        chart->LoadMCL();
        if (chart->cbMeasurementMethod) {
            const QSignalBlocker quiet(chart->cbMeasurementMethod);
            const int entry = chart->cbMeasurementMethod->findData(QString::number(record.m_MeasurementMethodID));
            // A method ID missing from the combo gives -1, which becomes 0, so the first entry is
            // chosen.
            chart->cbMeasurementMethod->setCurrentIndex(qMax(entry, 0));
        }
    }
    if (record.m_HasTableGeometry && chart->m_DataTable)
        chart->m_DataTable->restoreGeometry(record.m_TableGeometry);
    chart->m_XRangeFitted = true;
    chart->m_YRangeFitted = true;
    chart->SetXRange(record.m_XMin, record.m_XMax);
    chart->SetYRange(record.m_YMin, record.m_YMax);
    // The x axis stays linear whatever the record says.
    setLogarithmicY(chart, record.m_YScaleType == 1);
    chart->m_Plot->legend->setVisible(record.m_LegendVisible);
    chartRestored(chart);
}

// Starts from the feature selected in the application, or from nothing when there is no
// application data.
QString XChartDashboard::initialPick() const
{
    return g_AppData ? g_AppData->m_SelectedFeatureID : QString();
}

// Called for each restored chart after its ranges, scale and legend are set; it does nothing here.
void XChartDashboard::chartRestored(XChart* chart)
{
    Q_UNUSED(chart);
}

// Called on each resize once initialised; it draws nothing here.
void XChartDashboard::redrawOverlays()
{
}

// A logarithmic axis cannot show values of zero or below, so such charts switch to linear.
// Example: smallest value -0.5 switches the chart, 0.2 keeps it logarithmic.
void XChartDashboard::linearizeNonPositiveLogCharts()
{
    for (XChart* chart : qAsConst(m_ChartList)) {
        if (chart->m_Plot->yAxis->scaleType() != QCPAxis::stLogarithmic)
            continue;
        const QRectF bounds = chart->GetDataBounds();
        // bottom() is the smallest value; +DBL_MAX without data.
        if (bounds.bottom() > 0.0)
            continue;
        setLogarithmicY(chart, false);
        chart->RescaleXAxis();
        chart->m_Plot->replot();
    }
}

// --- Chart menu ---

void XChartDashboard::contextMenuRequest(const QPoint& pos)
{
    // The sending plot identifies which chart was clicked. Requests from a plot not in the list
    // are ignored.
    auto* plot = qobject_cast<QCustomPlot*>(sender());
    XChart* chart = nullptr;
    for (XChart* candidate : qAsConst(m_ChartList)) {
        if (candidate->m_Plot == plot)
            chart = candidate;
    }
    if (!chart)
        return;
    // The menu slots act on m_CurrentChart, so it must be set before any entry can fire.
    m_CurrentChart = chart;
    auto* menu = new QMenu(this);
    // The menu deletes itself after it closes; popup returns without waiting for a choice.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(dashboardAction(menu, QStringLiteral(":/images/table.png"), tr("Display Data")), &QAction::triggered,
        this, qOverload<>(&XChartDashboard::DisplayData));
    connect(dashboardAction(menu, QStringLiteral(":/images/export.png"), tr("Export Data")), &QAction::triggered,
        this, qOverload<>(&XChartDashboard::ExportData));
    connect(dashboardAction(menu, QStringLiteral(":/images/ZoomoutCharts.png"), tr("Zoom out")), &QAction::triggered,
        this, &XChartDashboard::ZoomOut);
    if (chart->m_Plot->legend->visible())
        connect(dashboardAction(menu, QStringLiteral(":/images/legend.png"), tr("Hide Legend")), &QAction::triggered,
            this, &XChartDashboard::HideLegend);
    else
        connect(dashboardAction(menu, QStringLiteral(":/images/legend.png"), tr("Show Legend")), &QAction::triggered,
            this, &XChartDashboard::ShowLegend);
    // A linear chart is offered a logarithmic scale only when all its data is positive. A chart
    // with no data qualifies, because its bottom bound is +DBL_MAX.
    if (chart->m_Plot->yAxis->scaleType() == QCPAxis::stLogarithmic) {
        menu->addSeparator();
        connect(dashboardAction(menu, QString(), tr("Use Linear Scale")), &QAction::triggered, this,
            &XChartDashboard::LinearScale);
    } else if (chart->GetDataBounds().bottom() > 0.0) {
        menu->addSeparator();
        connect(dashboardAction(menu, QString(), tr("Use Logarithmic Scale")), &QAction::triggered, this,
            &XChartDashboard::LogScale);
    }
    menu->addSeparator();
    connect(dashboardAction(menu, QStringLiteral(":/images/addAbove.png"), tr("Add Chart Above")), &QAction::triggered,
        this, &XChartDashboard::AddChartAbove);
    connect(dashboardAction(menu, QStringLiteral(":/images/addBelow.png"), tr("Add Chart Below")), &QAction::triggered,
        this, &XChartDashboard::AddChartBelow);
    menu->addSeparator();
    // Move Up is disabled on the top chart, Move Down on the bottom one, and Remove when only one
    // chart is left, so this menu never removes the last chart.
    const int position = positionOf(chart);
    connect(dashboardAction(menu, QStringLiteral(":/images/northarrow.png"), tr("Move Chart Up"), position > 0),
        &QAction::triggered, this, &XChartDashboard::MoveChartUp);
    connect(dashboardAction(menu, QStringLiteral(":/images/southarrow.png"), tr("Move Chart Down"),
                position < m_ChartSplitter->count() - 1),
        &QAction::triggered, this, &XChartDashboard::MoveChartDown);
    menu->addSeparator();
    connect(dashboardAction(menu, QStringLiteral(":/images/delete.png"), tr("Remove Chart"), m_ChartList.size() >= 2),
        &QAction::triggered, this, &XChartDashboard::RemoveCurrentChart);
    menu->popup(chart->m_Plot->mapToGlobal(pos));
}

void XChartDashboard::AddChartAbove()
{
    if (m_CurrentChart)
        addChartAt(positionOf(m_CurrentChart));
}

void XChartDashboard::AddChartBelow()
{
    if (m_CurrentChart)
        addChartAt(positionOf(m_CurrentChart) + 1);
}

// Inserting a widget the splitter already holds moves it. Example: a chart at 2 moved by -1 goes
// to 1. Moves past either end are ignored. Only the splitter order changes, not m_ChartList, and
// the saved layout and the image follow the splitter order.
void XChartDashboard::moveCurrentChart(int step)
{
    const int position = positionOf(m_CurrentChart);
    if (position < 0)
        return;
    const int target = position + step;
    if (target < 0 || target >= m_ChartSplitter->count())
        return;
    m_ChartSplitter->insertWidget(target, m_CurrentChart);
}

void XChartDashboard::MoveChartUp()
{
    moveCurrentChart(-1);
}

void XChartDashboard::MoveChartDown()
{
    moveCurrentChart(1);
}

// Deleting the chart also takes it out of the splitter, since the splitter is its parent.
void XChartDashboard::RemoveCurrentChart()
{
    if (!m_CurrentChart || !m_ChartList.contains(m_CurrentChart))
        return;
    XChart* chart = m_CurrentChart;
    m_ChartList.removeAll(chart);
    m_CurrentChart = nullptr;
    delete chart;
}

void XChartDashboard::DisplayData()
{
    DisplayData(m_CurrentChart);
}

void XChartDashboard::ExportData()
{
    ExportData(m_CurrentChart);
}

// --- Axes, legend, margins, cursor and threshold lines ---

void XChartDashboard::ZoomOut()
{
    if (!m_CurrentChart)
        return;
    const QRectF bounds = m_CurrentChart->GetDataBounds();
    m_CurrentChart->SetXRange(bounds.left(), bounds.right());
    m_CurrentChart->RescaleXAxis();
    m_CurrentChart->m_Plot->replot(QCustomPlot::rpRefreshHint);
    updateSettings();
}

// Gives every chart the union of all charts' x data extents. Example: charts spanning 10 to 50 and
// 30 to 80 both get 10 to 80.
void XChartDashboard::ResetClicked()
{
    double left = DBL_MAX;
    double right = -DBL_MAX;
    for (XChart* chart : qAsConst(m_ChartList)) {
        const QRectF bounds = chart->GetDataBounds();
        left = qMin(left, bounds.left());
        right = qMax(right, bounds.right());
    }
    for (XChart* chart : qAsConst(m_ChartList))
        chart->SetXRange(left, right);
    for (XChart* chart : qAsConst(m_ChartList)) {
        chart->RescaleXAxis();
        chart->m_Plot->replot(QCustomPlot::rpRefreshHint);
    }
    updateSettings();
}

// Switches the y axis scale and ticker together, using base-10 ticks for logarithmic. It does not
// replot; callers do that.
void XChartDashboard::setLogarithmicY(XChart* chart, bool logarithmic)
{
    QCPAxis* axis = chart->m_Plot->yAxis;
    if (logarithmic) {
        axis->setScaleType(QCPAxis::stLogarithmic);
        QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
        ticker->setLogBase(10);
        axis->setTicker(ticker);
    } else {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    }
}

void XChartDashboard::LinearScale()
{
    if (!m_CurrentChart)
        return;
    setLogarithmicY(m_CurrentChart, false);
    m_CurrentChart->RescaleXAxis();
    m_CurrentChart->m_Plot->replot(QCustomPlot::rpRefreshHint);
    updateSettings();
}

void XChartDashboard::LogScale()
{
    if (!m_CurrentChart)
        return;
    setLogarithmicY(m_CurrentChart, true);
    m_CurrentChart->RescaleXAxis();
    m_CurrentChart->m_Plot->replot(QCustomPlot::rpRefreshHint);
    updateSettings();
}

void XChartDashboard::ShowLegend()
{
    if (!m_CurrentChart)
        return;
    m_CurrentChart->m_Plot->legend->setVisible(true);
    updateSettings();
    m_CurrentChart->m_Plot->replot(QCustomPlot::rpRefreshHint);
}

void XChartDashboard::HideLegend()
{
    if (!m_CurrentChart)
        return;
    m_CurrentChart->m_Plot->legend->setVisible(false);
    updateSettings();
    m_CurrentChart->m_Plot->replot(QCustomPlot::rpRefreshHint);
}

// QCustomPlot works out the left margin only while left is an automatic margin. So each chart
// briefly turns all margins automatic, runs the preparation and margin passes, and then fixes left
// again. The largest left margin is copied to every chart. Example: charts needing 42 and 55
// pixels both get 55. Top, right and bottom stay automatic, so setMargins changes only the left
// side.
void XChartDashboard::YAxisRangeChanged()
{
    XChart* widest = nullptr;
    for (XChart* chart : qAsConst(m_ChartList)) {
        QCPAxisRect* rect = chart->m_Plot->axisRect();
        rect->setAutoMargins(QCP::msAll);
        rect->update(QCPLayoutElement::upPreparation);
        rect->update(QCPLayoutElement::upMargins);
        rect->setAutoMargins(QCP::msRight | QCP::msTop | QCP::msBottom);
        if (!widest || rect->margins().left() > widest->m_Plot->axisRect()->margins().left())
            widest = chart;
    }
    if (!widest)
        return;
    const QMargins margins = widest->m_Plot->axisRect()->margins();
    for (XChart* chart : qAsConst(m_ChartList)) {
        chart->m_Plot->axisRect()->setMargins(margins);
        chart->m_Plot->replot(QCustomPlot::rpRefreshHint);
    }
}

// One mouse move draws the cursor line in every chart, not only in the chart under the mouse.
void XChartDashboard::MouseMovedInChart(QMouseEvent* event)
{
    for (XChart* chart : qAsConst(m_ChartList))
        chart->MoveVerticalLine(event);
}

void XChartDashboard::MouseLeftChart()
{
    for (XChart* chart : qAsConst(m_ChartList))
        chart->RemoveVerticalLine();
}

// Ignored until initialize has finished.
void XChartDashboard::UpdateMCL()
{
    if (m_Initialized)
        DrawMCL();
}

void XChartDashboard::resizeEvent(QResizeEvent* event)
{
    XDialog::resizeEvent(event);
    if (m_Initialized) {
        redrawOverlays();
        DrawMCL();
    }
}

// Uses the water-quality standard name from the preferences, or "MCL" when that name is empty.
QString XChartDashboard::thresholdCaption()
{
    return g_Preferences.WQStandardName.isEmpty() ? QStringLiteral("MCL") : g_Preferences.WQStandardName;
}

// Only quality charts get a threshold line, placed at their own m_MCL value.
void XChartDashboard::DrawMCL()
{
    const QString caption = thresholdCaption();
    for (XChart* chart : qAsConst(m_ChartList)) {
        if (isQualityKind(chart->m_Type))
            chart->SetThresholdLine(chart->m_MCL, caption);
    }
}

// --- Map navigation ---

void XChartDashboard::flyToCurrentFeature(bool zoom)
{
    // With no current feature, a warning is shown and the map is not moved.
    if (m_CurrentFeatureID.isEmpty()) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), pickFirstText());
        return;
    }
    double x = 0.0;
    double y = 0.0;
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    // Nothing happens when the feature has no position or there is no canvas.
    if (!featurePosition(m_CurrentFeatureID, &x, &y) || !canvas)
        return;
    // Zoom To uses the application's point zoom scale; Pan To keeps the camera's current scale.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(x, y, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XChartDashboard::PantoClicked()
{
    flyToCurrentFeature(false);
}

void XChartDashboard::GoToClicked()
{
    flyToCurrentFeature(true);
}

// --- The image of the stack ---

QPixmap XChartDashboard::RenderCharts()
{
    QList<XChart*> shown;
    QList<int> heights;
    const QList<int> sizes = m_ChartSplitter->sizes();
    for (int i = 0; i < m_ChartSplitter->count(); ++i) {
        auto* chart = qobject_cast<XChart*>(m_ChartSplitter->widget(i));
        if (!chart || sizes.value(i) <= 0 || chart->m_Plot->width() <= 0)
            continue;
        shown << chart;
        heights << static_cast<int>(static_cast<double>(chart->m_Plot->height()) * DashboardImageWidth
                                    / chart->m_Plot->width());
    }
    int height = 10;
    for (int scaled : qAsConst(heights))
        height += scaled + 10;
    QPixmap image(DashboardImageWidth, height);
    image.fill(Qt::white);
    QPainter painter(&image);
    int y = 10;
    for (int i = 0; i < shown.size(); ++i) {
        // Renders each plot at its current size on screen, before it is scaled.
        const QPixmap chartImage = shown.at(i)->m_Plot->toPixmap(0, 0, 1.0);
        painter.drawPixmap(0, y,
            chartImage.scaled(DashboardImageWidth, heights.at(i), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        y += heights.at(i) + 10;
    }
    return image;
}

void XChartDashboard::SaveImage()
{
    XUtility::savePixmapAs(RenderCharts());
}

void XChartDashboard::Print_Clicked()
{
    // The preview is modal and shows the same stacked image that SaveImage saves.
    PrintPreviewDialog preview(this, RenderCharts().toImage(), objectName(), Qt::WindowFlags());
    preview.exec();
}

// --- Settings and layout ---

void XChartDashboard::restoreSettings()
{
    {
        // The inner block closes the QSettings object before ensureWidgetOnScreen moves a window
        // that would otherwise fall outside every screen.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(m_SettingsGroup));
        if (settings.contains(QStringLiteral("geometry")))
            restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        const int version = settings.value(QStringLiteral("HeaderStateVersion"), 0).toInt();
        const QByteArray header = settings.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray();
        // A header state saved under another version, or an empty one, is skipped, and the default
        // columns stay.
        if (version == DashboardHeaderStateVersion && !header.isEmpty())
            m_ControlTable->horizontalHeader()->restoreState(header);
    }
    ensureWidgetOnScreen(this);
}

// Writes geometry and header state to the settings file, then refreshes the in-memory chart
// layout.
void XChartDashboard::saveSettings()
{
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(m_SettingsGroup));
        settings.setValue(QStringLiteral("geometry"), saveGeometry());
        settings.setValue(QStringLiteral("HeaderStateVersion"), DashboardHeaderStateVersion);
        settings.setValue(QStringLiteral("ControlTableHorizontalHeaderState"),
            m_ControlTable->horizontalHeader()->saveState());
    }
    updateSettings();
}

void XChartDashboard::updateSettings()
{
    // chartSplitterSizes, chartLayout and chartShowDubiousData return stored values by reference,
    // so these assignments change the stored state itself.
    chartSplitterSizes() = tabsplitter->sizes();
    QList<ComboChart>& layout = chartLayout();
    layout.clear();
    chartShowDubiousData() = cbShowDubiousData->isChecked();
    const QList<int> sizes = m_ChartSplitter->sizes();
    // One record per chart, in splitter order, which is the order initialize rebuilds them in.
    for (int i = 0; i < m_ChartSplitter->count(); ++i) {
        auto* chart = qobject_cast<XChart*>(m_ChartSplitter->widget(i));
        if (!chart)
            continue;
        ComboChart record;
        record.m_Height = sizes.value(i);
        record.m_Name = chart->objectName();
        record.m_ChartType = chart->m_Type;
        record.m_Parameter = chart->GetParameter();
        record.m_ProductionInterval = chart->m_Interval;
        const QCPRange x = chart->m_Plot->xAxis->range();
        const QCPRange y = chart->m_Plot->yAxis->range();
        record.m_XMin = x.lower;
        record.m_XMax = x.upper;
        record.m_YMin = y.lower;
        record.m_YMax = y.upper;
        // The x scale type is recorded, but restoreChart always restores the x axis as linear.
        record.m_XScaleType = chart->m_Plot->xAxis->scaleType() == QCPAxis::stLogarithmic ? 1 : 0;
        record.m_YScaleType = chart->m_Plot->yAxis->scaleType() == QCPAxis::stLogarithmic ? 1 : 0;
        record.m_LegendVisible = chart->m_Plot->legend->visible();
        // A method ID that is not a number is stored as 0.
        record.m_MeasurementMethodID = chart->GetMeasurementMethodID().toInt();
        if (chart->m_DataTable) {
            record.m_HasTableGeometry = true;
            record.m_TableGeometry = chart->m_DataTable->saveGeometry();
        }
        layout.append(record);
    }
}

// Accept, reject and close each save the settings before the dialog closes, then emit
// dialogClosed.
void XChartDashboard::accept()
{
    saveSettings();
    XDialog::accept();
    emit dialogClosed();
}

void XChartDashboard::reject()
{
    saveSettings();
    XDialog::reject();
    emit dialogClosed();
}

void XChartDashboard::closeEvent(QCloseEvent* event)
{
    saveSettings();
    // The close is always accepted.
    event->accept();
    emit dialogClosed();
}
