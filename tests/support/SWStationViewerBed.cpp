// The surface-water station viewers' test scene: service, loaded stations and the item of each test.
#include "support/SWStationViewerBed.h"

#include "app/GAppData.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationViewerDialog.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QSettings>

#include <qwt_plot.h>

// error must not be null: each failure writes its reason through it and stops there, leaving the
// stations and folders after that step unset.
bool SWStationViewerBed::startBed(const std::function<void(GAppData&)>& fillLists, QString* error)
{
    if (!m_Service.start(error))
        return false;
    m_Service.fillLookupLists();
    // The viewer's lists are filled after the service's lookup lists, so fillLists can build on
    // them.
    fillLists(*m_Service.app);
    // A throwaway collection loads the five stations; only its map is kept, and openBed copies it
    // into each test's collection.
    ZSWStationData loader;
    if (!loader.LoadStations({ "1", "2", "3", "4", "5" })) {
        *error = QStringLiteral("the stations could not be loaded");
        return false;
    }
    m_Loaded = loader.m_Stations;
    if (m_Loaded.size() != 5) {
        *error = QStringLiteral("%1 stations loaded, not 5").arg(m_Loaded.size());
        return false;
    }
    m_Root = new XFolder(&m_Tree, QStringLiteral("Layers"));
    m_Folder = new XSWStationFolder(m_Root, QStringLiteral("Stations"));
    return true;
}

bool SWStationViewerBed::openBed()
{
    m_Service.signIn({ 14 });
    // Any fault a previous test injected is cleared; this is the only step of openBed that can
    // fail.
    if (!m_Service.service.injectFault(QStringLiteral("clear")))
        return false;
    // Clearing the dialog settings file means no test starts from settings a previous one saved.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Service.app->m_SelectedFeatureID.clear();
    m_Item = new XSWStationItem(m_Folder, nullptr, QStringLiteral("stations"));
    m_Data = new ZSWStationData;
    m_Data->m_Name = QStringLiteral("stations");
    // One data object serves as both the item's collection and its data; closeBed deletes the item
    // and only forgets m_Data.
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_Stations = m_Loaded;
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = station.Displayed = true;
    // The ID list follows the map's key order, sorted: "1" to "5".
    m_Data->m_StationIDs = m_Data->m_Stations.keys();
    return true;
}

void SWStationViewerBed::closeBed()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
    m_Prompts.reset();
}

void SWStationViewerBed::stopBed()
{
    m_Service.app.reset();
}

int SWStationViewerBed::rowOf(const XSWStationViewerDialog& viewer, const QString& id)
{
    // The first row whose station ID matches wins.
    for (int row = 0; row < viewer.m_ControlTable->rowCount(); ++row) {
        if (viewer.StationIdAtRow(row) == id)
            return row;
    }
    return -1;
}

XPlotCurve* SWStationViewerBed::addCurve(XSWStationViewerDialog& viewer, QwtPlot* plot,
                                         const QVector<QPointF>& samples)
{
    // Curves are titled "7" followed by their index in the viewer's list: the first is "70", the
    // next "71".
    auto* curve = new XPlotCurve(QStringLiteral("7%1").arg(viewer.m_Curves.size()));
    curve->setSamples(samples);
    curve->attach(plot);
    viewer.m_Curves << curve;
    return curve;
}

void SWStationViewerBed::rescaleAxes(XSWStationViewerDialog& viewer, QwtPlot* plot, chartOptions& options, int xMode,
                                     const QVector<double>& fixedY)
{
    options.m_XRangeMode = xMode;
    // An empty fixedY keeps y mode 0; otherwise fixedY must hold at least three values, min, max
    // and step, and the mode is 1.
    options.m_YRangeMode = fixedY.isEmpty() ? 0 : 1;
    if (!fixedY.isEmpty()) {
        options.m_Y0 = fixedY.at(0);
        options.m_Y1 = fixedY.at(1);
        options.m_StepY = fixedY.at(2);
    }
    // The viewer applies the options first, then the plot recomputes its axes so a test reads the
    // new scales at once.
    viewer.UpdateAxisScales();
    plot->updateAxes();
}

DBSWFlowData* SWStationViewerBed::heldFlows(const QString& id, int unitID1, int unitID2, QList<FlowRecord*> records)
{
    // The ID is read as a number; an ID that is not numeric gives 0.
    auto* data = new DBSWFlowData(id.toInt(), unitID1, unitID2);
    data->m_Records = records;
    // Any series cached under the ID is taken out and deleted before the new one goes in; take
    // yields null when there is none, and deleting null does nothing.
    delete m_Data->m_FlowDataCache.take(id);
    m_Data->m_FlowDataCache.insert(id, data);
    return data;
}
