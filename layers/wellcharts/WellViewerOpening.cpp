// The openings of a well collection's level, production, quality and
// efficiency viewers.
#include "layers/wellcharts/WellViewerOpening.h"

#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/SeriesFetchScope.h"

namespace {
// Title bar, system menu, minimise, maximise and close buttons.
constexpr Qt::WindowFlags WellViewerWindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// The viewers that open on the picked well: the item announces the well
// again, so that the new viewer shows it.
void announcePickedWell(XStationItem* item)
{
    const QString picked = item->pickedWellOfThisLayer();
    if (!picked.isEmpty()) {
        emit item->WellPickedSignal(picked.toInt(), -1);
        emit item->PointPickedSignal(picked);
    }
}

// Makes the viewer once (title: the prefix and the collection's name),
// wires its closing to the item's closer, shows it and sizes its plot.
template <typename Viewer>
void showViewer(XStationItem* item, QPointer<Viewer>& viewer, const QString& title, void (XStationItem::*closed)(),
                bool announcePicked, const QString& usage)
{
    if (!g_AppData || !item->m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!viewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        viewer = new Viewer(GAppData::dialogParent(), item, WellViewerWindowFlags);
        viewer->setModal(false);
        viewer->setWindowTitle(title + item->m_CollectionData->m_Name + QStringLiteral("]"));
        if (announcePicked)
            announcePickedWell(item);
    }
    QObject::connect(viewer, &Viewer::dialogClosed, item, closed, Qt::UniqueConnection);
    viewer->showNormal();
    viewer->setPlotSize();
    XUtility::storeRunTimeLogEx(usage);
    XUtility::restoreCursor(cursor);
}
} // namespace

namespace WellViewerOpening {

void showLevelViewer(XStationItem* item)
{
    showViewer(item, item->m_WLViewer, XStationItem::tr("Groundwater Level Time Series ["), &XStationItem::WLViewerClosed,
               true, QStringLiteral("XStationItem::DisplayWaterLevel"));
}

void showProductionViewer(XStationItem* item)
{
    showViewer(item, item->m_WPViewer, XStationItem::tr("Groundwater Production Time Series ["),
               &XStationItem::WPViewerClosed, false, QStringLiteral("XStationItem::DisplayWaterProduction"));
}

void showQualityViewer(XStationItem* item)
{
    showViewer(item, item->m_WQViewer, XStationItem::tr("GW Quality/Subsurface Parameter Time Series ["),
               &XStationItem::WQViewerClosed, true, QStringLiteral("XStationItem::DisplayWaterQuality"));
}

void showEfficiencyViewer(XStationItem* item)
{
    showViewer(item, item->m_WEViewer, XStationItem::tr("Well Efficiency Time Series ["), &XStationItem::WEViewerClosed,
               false, QStringLiteral("XStationItem::DisplayWellEfficiency"));
}

} // namespace WellViewerOpening
