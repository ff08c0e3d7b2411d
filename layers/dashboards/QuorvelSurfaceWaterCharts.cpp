// The surface-water dashboard: its form and kinds on the frame, the control-table rows of its
// stations, the station operations through which the layer keeps it in step, the pick of a
// station, the add-chart dialog and the label and time-period changes.
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/AddSurfaceWaterChart.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"

#include <QCheckBox>
#include <QTabWidget>

#include <qcustomplot.h>

namespace {
// The name of a positive id in a lookup list; empty below 1.
QString dashboardLookupName(const DBGetMappedList& list, int id)
{
    // A missing id gives whatever value() returns for a missing key.
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}
} // namespace

// This explicit instantiation matches the extern template in the header, so other files use this
// single copy.
template class SiteChartDashboard<XSWStationItem, ZSWStationData, SWStationData>;

QuorvelSurfaceWaterCharts::QuorvelSurfaceWaterCharts(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : SiteChartDashboard(parent, item, flags, QStringLiteral("QuorvelSurfaceWaterCharts"),
        { &ZSWStationData::m_Stations, &ZSWStationData::stationKey, &SWStationData::SWStationID,
            &ZSWStationData::m_ChartShowDubiousData, &ZSWStationData::GetStationLabel, "StationID" })
{
    // Table order is drawing order: discharge, quality, effluent.
    setChartKinds({
        { XEnum::ctSWF, "DischargeChart", false,
            [this](int at, const AddChartDialog&) { return InsertDischargeChart(at); },
            [this](const QString& id) { DrawDischargeCurves(id, false); } },
        { XEnum::ctSWQ, "SWQChart", true,
            [this](int at, const AddChartDialog& choice) { return InsertSWQChart(at, choice.GetAnalyteID()); },
            [this](const QString& id) { DrawSWQCurves(id, false); } },
        { XEnum::ctEffluent, "EffluentChart", false,
            [this](int at, const AddChartDialog&) { return InsertEffluentChart(at); },
            [this](const QString& id) { DrawEffluentCurves(id, false); } },
    });
    // The wait cursor covers the build. The value setWaitCursor returns is handed back to
    // restoreCursor.
    bool cursor = XUtility::setWaitCursor();
    resize(1012, 636);
    TableTabWidget->setTabText(0, tr("Stations"));
    TableTabWidget->widget(0)->setObjectName(QStringLiteral("StationsTab"));
    cbShowDubiousData->setText(tr("Dubuois Data"));
    finishConstruction();
    XUtility::restoreCursor(cursor);
    // The checkbox is connected only after finishConstruction. ShowDubiousChanged also returns
    // early until m_Initialized is set.
    connect(cbShowDubiousData, &QCheckBox::stateChanged, this, &QuorvelSurfaceWaterCharts::ShowDubiousChanged);
}

void QuorvelSurfaceWaterCharts::initialize()
{
    XChartDashboard::initialize();
    // Picks are connected only while the layer item still exists.
    if (m_Item)
        connect(m_Item.data(), &XSWStationItem::FeaturePickedSignal, this, &QuorvelSurfaceWaterCharts::StationPickedSlot);
}

// --- The frame's questions ---

void QuorvelSurfaceWaterCharts::connectChart(XChart* chart)
{
    // Only quality charts follow y-range changes, resizes and method changes. The first two update
    // the MCL display, and the third redraws the chart.
    if (chart->m_Type != XEnum::ctSWQ)
        return;
    connect(chart->m_Plot->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
        &XChartDashboard::UpdateMCL);
    connect(chart, &XChart::ResizedSignal, this, &XChartDashboard::UpdateMCL);
    connect(chart, &XChart::MeasurementMethodChangedSignal, this, &QuorvelSurfaceWaterCharts::UpdateSWQChart);
}

void QuorvelSurfaceWaterCharts::insertDefaultChart()
{
    // A new dashboard opens with one discharge chart at the top.
    InsertDischargeChart(0);
}

void QuorvelSurfaceWaterCharts::addChartAt(int position)
{
    AddSurfaceWaterChart dialog(this, addChartSqlPrefix());
    insertChosenChart(dialog, position);
}

QString QuorvelSurfaceWaterCharts::pickFirstText() const
{
    return tr("Pick a Station first!");
}

// --- Control table ---

void QuorvelSurfaceWaterCharts::setupControlTable()
{
    // There are ten headers and ten widths, one per column. fillSiteRow fills Station ID through
    // County at IdColumn and the six columns after it.
    buildControlTable({ tr("On"), tr("Color"), tr("Symbol"), tr("Station ID"), tr("Station Name"), tr("Longitude"),
                          tr("Latitude"), tr("Station Group"), tr("Station Type"), tr("County") },
        { 24, 70, 70, 70, 150, 80, 80, 120, 70, 120 });
}

void QuorvelSurfaceWaterCharts::fillSiteRow(int row, const SWStationData& record)
{
    fillStyleCells(row, record);
    m_ControlTable->setItem(row, IdColumn, new QTableWidgetItem(QString::number(record.SWStationID)));
    m_ControlTable->setItem(row, IdColumn + 1, new QTableWidgetItem(record.Name));

    // The station's map coordinates are converted to geodetic degrees and shown rounded to six
    // decimals, longitude before latitude as the headers order them.
    double latitude = 0.0;
    double longitude = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    XUtility::mercatorToGeodetic(record.MapX, record.MapY, wgs84, &latitude, &longitude, wgs84);
    m_ControlTable->setItem(row, IdColumn + 2,
        new QTableWidgetItem(QString::number(XUtility::roundToDecimals(longitude, 6), 'f', 6)));
    m_ControlTable->setItem(row, IdColumn + 3,
        new QTableWidgetItem(QString::number(XUtility::roundToDecimals(latitude, 6), 'f', 6)));
    // Without application data, the group, type and county cells get no items.
    if (g_AppData) {
        m_ControlTable->setItem(row, IdColumn + 4,
            new QTableWidgetItem(dashboardLookupName(g_AppData->m_DBStationGroupList2, record.StationGroupID)));
        m_ControlTable->setItem(row, IdColumn + 5,
            new QTableWidgetItem(dashboardLookupName(g_AppData->m_DBStationTypeList, record.StationTypeID)));
        m_ControlTable->setItem(row, IdColumn + 6,
            new QTableWidgetItem(dashboardLookupName(g_AppData->m_DBCountyList, record.CountyID)));
    }
    // Cells from the id column on are made read-only, selectable but not editable. The style cells
    // before IdColumn keep their own flags.
    for (int column = IdColumn; column < m_ControlTable->columnCount(); ++column) {
        if (QTableWidgetItem* item = m_ControlTable->item(row, column))
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}

// --- Station operations ---

bool QuorvelSurfaceWaterCharts::AddStation(const QString& stationID)
{
    return addSite(stationID);
}

void QuorvelSurfaceWaterCharts::AddStations(const QStringList& stationIDs)
{
    addFeatures(stationIDs, [this](const QString& id) { AddStation(id); });
}

// With dropData, the station's cached flow and quality series are taken out of the collection's
// caches and deleted, so the next fetch reads them again.
void QuorvelSurfaceWaterCharts::RemoveStation(const QString& stationID, bool dropData)
{
    // The flow and quality series a station keeps go with it when asked.
    removeSite(stationID, [this, dropData](const QString& id) {
        if (dropData && m_Collection) {
            delete m_Collection->m_FlowDataCache.take(id);
            delete m_Collection->m_SWQDataCache.take(id);
        }
    });
}

void QuorvelSurfaceWaterCharts::RemoveStations(const QStringList& stationIDs, bool dropData)
{
    removeEach(stationIDs, [this, dropData](const QString& id) { RemoveStation(id, dropData); });
}

// A pick of a station the dashboard does not hold is ignored.
void QuorvelSurfaceWaterCharts::StationPickedSlot(int StationID)
{
    const SWStationData* picked = site(QString::number(StationID));
    if (!picked)
        return;
    switchCurrentFeature(QString::number(StationID), picked->Selected, nullptr);
}

void QuorvelSurfaceWaterCharts::UpdateCurveNames()
{
    // Nothing is renamed without a collection.
    if (m_Collection)
        renameCurves([this](const QString& id) { return m_Collection->GetStationLabelByID(id); });
}

void QuorvelSurfaceWaterCharts::TimePeriodChanged()
{
    bool cursor = XUtility::setWaitCursor();
    // Only the discharge and effluent charts are redrawn. Quality charts are left as they are.
    for (const QString& id : passSites()) {
        UpdateDischargeCharts(id.toInt());
        UpdateEffluentCharts(id.toInt());
    }
    // The MCL is redrawn only after initialization.
    if (m_Initialized)
        DrawMCL();
    ResetClicked();
    RefreshChartSelection();
    XUtility::restoreCursor(cursor);
}
