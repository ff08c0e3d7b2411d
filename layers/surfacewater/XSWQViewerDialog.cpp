// The surface-water quality viewer's dialog: layout with the parameter row, the fields and hooks it
// gives the station-viewer base (curves of a listed station, cached results, the rescale after a
// switch or a pick) and its activation.
#include "layers/surfacewater/XSWQViewerDialog.h"

#include "app/GAppData.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/XSWQPlot.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWQData.h"
#include "service/SeriesFetchScope.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

XSWQViewerDialog::XSWQViewerDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : XSWStationViewerDialog(parent, { &SWStationData::SWQShown, &SWStationData::SWQLineColor,
                                       &SWStationData::SWQSymbol, &SWStationData::SWQSymbolColor },
                             CallerID, flags)
{
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();
    cbShowDubiousData->setText(tr("Include dubious data in the chart"));
    buildParameterRow();
    if (!item || !item->m_CollectionData)
        return;
    InitializeDialog(item);
}

XSWQViewerDialog::~XSWQViewerDialog()
{
    SaveSettings();
}

QString XSWQViewerDialog::titleFor(const QString& collectionName)
{
    return QStringLiteral("Surface Water Parameter Time Series [") + collectionName + QStringLiteral("]");
}

void XSWQViewerDialog::buildParameterRow()
{
    // The parameter and the measurement method above the chart; every method of the application's
    // list, in the order of its ids, with the id as item data.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Parameter:"), this));
    cbAnalyte = new QComboBox(this);
    cbAnalyte->setMaxVisibleItems(30);
    cbAnalyte->setMinimumWidth(240);
    row->addWidget(cbAnalyte);
    row->addSpacing(20);
    row->addWidget(new QLabel(tr("Measurement Method:"), this));
    cbMeasurementMethod = new QComboBox(this);
    cbMeasurementMethod->setMinimumWidth(180);
    row->addWidget(cbMeasurementMethod);
    row->addStretch(1);
    if (g_AppData) {
        const DBGetMappedList& methods = g_AppData->m_MeasurementMethodList;
        for (auto it = methods.m_IDToName.cbegin(); it != methods.m_IDToName.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
    gridLayout->addLayout(row, 0, 0);
}

void XSWQViewerDialog::InitializeDialog(XSWStationItem* item)
{
    if (!item || m_TableReady)
        return;
    // Opening is one operation: a station whose series failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    attachItem(item);

    // The parameter row keeps row 0: the splitter goes below it.
    buildSplitter();
    gridLayout->removeWidget(m_Splitter);
    auto* bottom = gridLayout->itemAtPosition(1, 0);
    if (bottom)
        gridLayout->removeItem(bottom);
    gridLayout->addWidget(m_Splitter, 1, 0);
    if (bottom)
        gridLayout->addItem(bottom, 2, 0);
    m_SWQPlot = new XSWQPlot(m_ChartPage, item, "qwtPlot");
    m_Plot = m_SWQPlot;
    addPlotToChartPage(m_SWQPlot);

    buildStationTabs();

    chartOptions& o = options();
    PopulateAnalyteList();
    const int stored = cbAnalyte->findText(o.m_ExtraText);
    if (stored >= 0)
        cbAnalyte->setCurrentIndex(stored);
    PopulateControlTable();

    // Dubious results are drawn only for a user who may see them.
    showDubiousBox(o.m_ShowDubiousData);

    if (o.m_AuxCurve > 0)
        m_Collection->DownloadFlowData();
    if (!m_CurrentStationID.isEmpty()) {
        PopulateData(m_CurrentStationID, true);
        SetCurrentCurve(m_CurrentStationID);
    }
    m_SWQPlot->enableAxis(QwtPlot::yRight, o.m_AuxCurve > 0);
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_SWQPlot->m_Zoomer->setZoomBase(true);

    const int method = cbMeasurementMethod->findData(o.m_ParameterID);
    cbMeasurementMethod->setCurrentIndex(method >= 0 ? method : 0);
    connect(cbMeasurementMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &XSWQViewerDialog::MeasurementMethodChangedSlot);
    if (cbAnalyte->currentIndex() >= 0 && !cbAnalyte->currentText().isEmpty())
        Analyte_Clicked(cbAnalyte->currentIndex());
    m_SWQPlot->replot();

    restoreSettings();
    connect(cbAnalyte, qOverload<int>(&QComboBox::activated), this, &XSWQViewerDialog::Analyte_Clicked);
    m_TableReady = true;
    m_TableSignalsOn = true;
}

// --- Hooks of the station-viewer base ---

QString XSWQViewerDialog::geometryGroup() const
{
    return QStringLiteral("XSWQViewerDialogGeometry");
}

void XSWQViewerDialog::clearDataModel()
{
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
}

void XSWQViewerDialog::plotAddedStation(const QString& id)
{
    GetStationData(id);
    CreateCurve(id);
    CreateFlowCurve(id);
}

void XSWQViewerDialog::dropCachedSeries(const QString& id)
{
    delete m_Collection->m_SWQDataCache.take(id);
}

QString XSWQViewerDialog::addingStationsMessage() const
{
    return tr("Downloading data...");
}

void XSWQViewerDialog::stationsAdded()
{
    PopulateAnalyteList();
    RefreshChart();
}

XPlotCurve* XSWQViewerDialog::symbolCurve(const QString& id) const
{
    return FindCurve(id, true);
}

void XSWQViewerDialog::rescaleAfterSwitch()
{
    UpdateAxisScales();
    UpdateRightAxisScale();
    ReplotAndResetZoom();
}

bool XSWQViewerDialog::makeCurveCurrent(const QString& id)
{
    return SetCurrentCurve(id);
}

void XSWQViewerDialog::stationPicked()
{
    UpdateRightAxisScale();
    m_SWQPlot->replot();
}

bool XSWQViewerDialog::event(QEvent* event)
{
    // Activating the viewer makes its layer the tree's current item.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XSWStationViewerDialog::event(event);
}
