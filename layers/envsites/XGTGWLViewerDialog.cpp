// The GeoTracker groundwater-level viewer: its construction, the data page of the current well,
// the pick of the table's row on the map and the window's events.
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWLElevationData.h"
#include "service/SeriesFetchScope.h"

#include <QGridLayout>

XGTGWLViewerDialog::XGTGWLViewerDialog(QWidget* parent, XGTWellItem* item, Qt::WindowFlags flags)
    : GTWellViewerBase(parent, flags, { &GTWellTable::LevelFields, &ZGTWells::m_GWLOptions, settingsGroup(), true, {} })
{
    connect(&m_TableTimer, &QTimer::timeout, this, &XGTGWLViewerDialog::UpdateDataTable);
    if (!item || !item->m_WellsData)
        return;
    buildDialog(item);
    connect(item, &XGTWellItem::WellPickedSignal, this, &XGTGWLViewerDialog::WellPickedSlot);
}

XGTGWLViewerDialog::~XGTGWLViewerDialog()
{
    saveSettings();
}

QString XGTGWLViewerDialog::settingsGroup()
{
    return QStringLiteral("XGTGWLViewerDialogGeometry");
}

void XGTGWLViewerDialog::announceClosed()
{
    emit dialogClosed();
}

void XGTGWLViewerDialog::buildDialog(XGTWellItem* item)
{
    // Opening is one operation: a well whose levels failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    takeItem(item);
    QGridLayout* chartGrid = buildPanes(0);
    m_GTPlot = new XGTGWLPlot(m_ChartPage, item);
    addPlotAndPages(m_GTPlot, chartGrid);

    item->m_WellsData->downloadGWLevelData();
    PopulateControlTable();
    plotShownWells(true);
    UpdateAxisScales();
    m_GTPlot->m_Zoomer->setZoomBase(true);
    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        raiseCurve(m_CurrentWellID);
    }
    finishBuilding();
}

// ---- Data page and picks ----

bool XGTGWLViewerDialog::showWellData(const QString& id)
{
    DBGTGWLElevationData* series = m_DataModel ? levelDataFor(id) : nullptr;
    if (!series)
        return false;
    const GTWellRecord* record = well(id);
    m_WellNameLabel.setText(QStringLiteral("Well Name = [%1]").arg(record ? GTWellTable::wellName(*record) : QString()));
    m_DataModel->populate(series, &options());
    RemoveCurrentCurves();
    plotCurrentWell(id, series);
    return true;
}

void XGTGWLViewerDialog::clearCurrentWell()
{
    if (m_DataModel)
        m_DataModel->populate(nullptr, nullptr);
    m_WellNameLabel.clear();
}

void XGTGWLViewerDialog::UpdateDataTable()
{
    const QString id = getWellID(m_WellTable ? m_WellTable->currentRow() : -1);
    m_CurrentWellID = id;
    // The pick reaches every open viewer of the collection: one operation for all of them.
    SeriesFetchScope operation;
    if (m_Item)
        m_Item->FeaturePicked(id, -1);
}

void XGTGWLViewerDialog::WellCollectionNameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    setWindowTitle(tr("Groundwater Level Elevation Time Series [") + newName + QStringLiteral("]"));
}

bool XGTGWLViewerDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XDataViewerDialog::event(event);
}
