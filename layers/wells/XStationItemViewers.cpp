// The well collection's time-series viewers: each opened once per item,
// shown and hidden with the layer, deleted after it announced its closing
// or with the item.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"

#include <QCoreApplication>
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/dashboards/QuorvelGroundwaterCharts.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/ZStationData.h"

namespace {
// Title bar, system menu, minimise, maximise and close buttons.
constexpr Qt::WindowFlags WellViewerWindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
} // namespace

QString XStationItem::pickedWellOfThisLayer() const
{
    if (!g_AppData || !m_Visual || g_AppData->m_SelectedItem != m_Visual)
        return QString();
    return g_AppData->m_SelectedFeatureID;
}

void XStationItem::DisplayWaterLevel()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_WLViewer) {
        m_WLViewer = new XWLViewerDialog(GAppData::dialogParent(), this, WellViewerWindowFlags);
        m_WLViewer->setModal(false);
        m_WLViewer->setWindowTitle(tr("Groundwater Level Time Series [") + m_CollectionData->m_Name + QStringLiteral("]"));
        // The new viewer shows the well that is already picked.
        const QString picked = pickedWellOfThisLayer();
        if (!picked.isEmpty()) {
            emit WellPickedSignal(picked.toInt(), -1);
            emit PointPickedSignal(picked);
        }
    }
    connect(m_WLViewer, &XWLViewerDialog::dialogClosed, this, &XStationItem::WLViewerClosed, Qt::UniqueConnection);
    m_WLViewer->showNormal();
    m_WLViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayWaterLevel"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::WLViewerClosed()
{
    // The viewer is still inside its own close handling: delete it later.
    if (m_WLViewer)
        m_WLViewer->deleteLater();
    m_WLViewer = nullptr;
}

void XStationItem::DisplayWaterProduction()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_WPViewer) {
        m_WPViewer = new XGWProductionViewerDialog(GAppData::dialogParent(), this, WellViewerWindowFlags);
        m_WPViewer->setModal(false);
        m_WPViewer->setWindowTitle(tr("Groundwater Production Time Series [") + m_CollectionData->m_Name
                                   + QStringLiteral("]"));
    }
    connect(m_WPViewer, &XGWProductionViewerDialog::dialogClosed, this, &XStationItem::WPViewerClosed,
            Qt::UniqueConnection);
    m_WPViewer->showNormal();
    m_WPViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayWaterProduction"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::DisplayWaterQuality()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_WQViewer) {
        m_WQViewer = new XWQViewerDialog(GAppData::dialogParent(), this, WellViewerWindowFlags);
        m_WQViewer->setModal(false);
        m_WQViewer->setWindowTitle(tr("GW Quality/Subsurface Parameter Time Series [") + m_CollectionData->m_Name
                                   + QStringLiteral("]"));
        const QString picked = pickedWellOfThisLayer();
        if (!picked.isEmpty()) {
            emit WellPickedSignal(picked.toInt(), -1);
            emit PointPickedSignal(picked);
        }
    }
    connect(m_WQViewer, &XWQViewerDialog::dialogClosed, this, &XStationItem::WQViewerClosed, Qt::UniqueConnection);
    m_WQViewer->showNormal();
    m_WQViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayWaterQuality"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::WQViewerClosed()
{
    if (m_WQViewer)
        m_WQViewer->deleteLater();
    m_WQViewer = nullptr;
}

void XStationItem::WPViewerClosed()
{
    if (m_WPViewer)
        m_WPViewer->deleteLater();
    m_WPViewer = nullptr;
}

void XStationItem::DisplayWellEfficiency()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_WEViewer) {
        m_WEViewer = new XWEViewerDialog(GAppData::dialogParent(), this, WellViewerWindowFlags);
        m_WEViewer->setModal(false);
        m_WEViewer->setWindowTitle(tr("Well Efficiency Time Series [") + m_CollectionData->m_Name + QStringLiteral("]"));
    }
    connect(m_WEViewer, &XWEViewerDialog::dialogClosed, this, &XStationItem::WEViewerClosed, Qt::UniqueConnection);
    m_WEViewer->showNormal();
    m_WEViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayWellEfficiency"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::WEViewerClosed()
{
    if (m_WEViewer)
        m_WEViewer->deleteLater();
    m_WEViewer = nullptr;
}

void XStationItem::DisplayCharts()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_ChartsDialog) {
        m_ChartsDialog = new QuorvelGroundwaterCharts(GAppData::dialogParent(), this, Qt::Dialog | WellViewerWindowFlags);
        m_ChartsDialog->setWindowTitle(tr("Groundwater Multivariate Chart [") + m_CollectionData->m_Name
                                       + QStringLiteral("]"));
        m_ChartsDialog->setModal(false);
        m_ChartsDialog->showNormal();
        QCoreApplication::processEvents();
        m_ChartsDialog->initialize();
    }
    connect(m_ChartsDialog, &QuorvelGroundwaterCharts::dialogClosed, this, &XStationItem::ChartsClosed,
            Qt::UniqueConnection);
    const QString picked = pickedWellOfThisLayer();
    if (!picked.isEmpty()) {
        emit WellPickedSignal(picked.toInt(), -1);
        emit PointPickedSignal(picked);
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayCharts"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::ChartsClosed()
{
    if (m_ChartsDialog)
        m_ChartsDialog->deleteLater();
    m_ChartsDialog = nullptr;
}

void XStationItem::setViewersVisible(bool visible)
{
    for (QWidget* viewer : { static_cast<QWidget*>(m_WLViewer.data()), static_cast<QWidget*>(m_WPViewer.data()),
                             static_cast<QWidget*>(m_WQViewer.data()), static_cast<QWidget*>(m_WEViewer.data()),
                             static_cast<QWidget*>(m_SwPiperDialog.data()),
                             static_cast<QWidget*>(m_MwPiperDialog.data()),
                             static_cast<QWidget*>(m_ChartsDialog.data()) }) {
        if (viewer)
            viewer->setVisible(visible);
    }
}
