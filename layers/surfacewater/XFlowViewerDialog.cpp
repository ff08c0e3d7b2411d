// The flow viewer's dialog: its layout, the fields and hooks it gives the station-viewer base
// (curves of a listed station, cached series, the rescale after a switch) and its resizing.
#include "layers/surfacewater/XFlowViewerDialog.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XFlowZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>

namespace {
// The member pointers tell the viewer base which fields of a station hold its shown flag, line
// colour, symbol and symbol colour for this flow type.
const StationSeriesFields kStreamFlowFields = { &SWStationData::SFShown, &SWStationData::SFLineColor,
                                                &SWStationData::SFSymbol, &SWStationData::SFSymbolColor };
const StationSeriesFields kEffluentFields = { &SWStationData::EFShown, &SWStationData::EFLineColor,
                                              &SWStationData::EFSymbol, &SWStationData::EFSymbolColor };
} // namespace

XFlowViewerDialog::XFlowViewerDialog(QWidget* parent, XSWStationItem* item, int flowType, Qt::WindowFlags flags)
    : XSWStationViewerDialog(parent, flowType == 2 ? kEffluentFields : kStreamFlowFields, flowType + 12, flags)
    , m_FlowType(flowType)
{
    if (!item || !item->m_CollectionData)
        return;
    SetupViewer(item);
}

XFlowViewerDialog::~XFlowViewerDialog()
{
    // The geometry and settings are saved when the dialog is destroyed.
    SaveSettings();
}

QString XFlowViewerDialog::settingsGroup(int flowType)
{
    // Separate keys let the stream-flow and effluent viewers each keep their own geometry.
    return flowType == 2 ? QStringLiteral("XEffluentViewerDialogGeometry") : QStringLiteral("XFlowViewerDialogGeometry");
}

QString XFlowViewerDialog::titleFor(int flowType, const QString& collectionName)
{
    return (flowType == 2 ? QStringLiteral("Effluent/Water Supply Time Series [")
                          : QStringLiteral("Stream Flow Time Series ["))
        + collectionName + QStringLiteral("]");
}

void XFlowViewerDialog::SetupViewer(XSWStationItem* item)
{
    // A second call, once an item is attached, does nothing.
    if (!item || m_Item)
        return;
    // Opening is one operation: a station whose flows failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    attachItem(item);
    // Cleared during setup and set again, with table signals, only after everything below is built
    // and restored.
    m_TableReady = false;

    buildSplitter();
    m_FlowPlot = new XFlowPlot(m_ChartPage, item, m_FlowType);
    m_Plot = m_FlowPlot;
    addPlotToChartPage(m_FlowPlot);
    buildStationTabs();
    // Dubious values are drawn only for a user who may see them.
    showDubiousBox(options().m_ShowDubiousData);

    // The flows are downloaded before the table and curves are built from them. The axis scales
    // are fitted to the curves before the zoom base is set, so zooming out returns to the full
    // range.
    m_Collection->DownloadFlowData();
    PopulateControlTable();
    PlotAllCurves(true);
    UpdateAxisScales();
    m_FlowPlot->m_Zoomer->setZoomBase(true);
    m_FlowPlot->replot();
    if (!m_CurrentStationID.isEmpty()) {
        PopulateData(m_CurrentStationID, true);
        HighlightCurve(m_CurrentStationID);
    }
    restoreSettings();
    m_TableReady = true;
    m_TableSignalsOn = true;
}

// --- Hooks of the station-viewer base ---

QString XFlowViewerDialog::geometryGroup() const
{
    return settingsGroup(m_FlowType);
}

void XFlowViewerDialog::clearDataModel()
{
    if (m_Model)
        m_Model->populate(nullptr, nullptr);
}

void XFlowViewerDialog::plotAddedStation(const QString& id)
{
    // The station's flows are fetched before its curve is plotted.
    m_Collection->GetFlowData(id);
    PlotWell(id);
}

void XFlowViewerDialog::dropCachedSeries(const QString& id)
{
    // take returns null for an id not in the cache, and deleting null does nothing.
    delete m_Collection->m_FlowDataCache.take(id);
}

QString XFlowViewerDialog::addingStationsMessage() const
{
    return tr("Downloading flow data...");
}

XPlotCurve* XFlowViewerDialog::symbolCurve(const QString& id) const
{
    return FindCurve(id);
}

void XFlowViewerDialog::rescaleAfterSwitch()
{
    UpdateAxisScales();
    // The zoom base is reset to the new scales so that zooming out matches the switched curves.
    m_FlowPlot->m_Zoomer->setZoomBase(true);
}

void XFlowViewerDialog::redrawRecoloredCurve(const QString& id)
{
    // The old curve is removed and redrawn with the new colours, and the new curve becomes the
    // zoomer's current one.
    RemoveCurve(id);
    m_FlowPlot->m_Zoomer->setCurrentCurve(PlotWell(id));
}

bool XFlowViewerDialog::makeCurveCurrent(const QString& id)
{
    return HighlightCurve(id);
}

void XFlowViewerDialog::resizeEvent(QResizeEvent* event)
{
    // Pending events are handled before the plot is sized to the dialog, and then the base handles
    // the resize.
    QCoreApplication::processEvents();
    setPlotSize();
    XDataViewerDialog::resizeEvent(event);
}
