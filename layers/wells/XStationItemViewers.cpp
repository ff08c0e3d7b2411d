// The well collection's time-series viewers and chart dashboard: each opened
// once per item (through the factories of the viewer seam), shown and hidden
// with the layer, deleted after it announced its closing or with the item.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "layers/wells/WellViewerSet.h"


// Gives the picked feature's id only while the application's selected item is this item's visual;
// with no application data, no visual or a pick on another layer it returns an empty string, so a
// feature of some other layer is never taken for a well of this collection.
QString XStationItem::pickedWellOfThisLayer() const
{
    if (!g_AppData || !m_Visual || g_AppData->m_SelectedItem != m_Visual)
        return QString();
    return g_AppData->m_SelectedFeatureID;
}

void XStationItem::DisplayWaterLevel()
{
    // Each Display slot hands WellViewerSet the window kind and this item.
    WellViewerSet::open(WellViewerSet::Window::LevelViewer, this);
}

void XStationItem::WLViewerClosed()
{
    // Each Closed slot passes the window kind, this item and the member that holds that kind's
    // window.
    WellViewerSet::deleteClosed(WellViewerSet::Window::LevelViewer, this, m_WLViewer);
}

void XStationItem::DisplayWaterProduction()
{
    WellViewerSet::open(WellViewerSet::Window::ProductionViewer, this);
}

void XStationItem::DisplayWaterQuality()
{
    WellViewerSet::open(WellViewerSet::Window::QualityViewer, this);
}

void XStationItem::WQViewerClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::QualityViewer, this, m_WQViewer);
}

void XStationItem::WPViewerClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::ProductionViewer, this, m_WPViewer);
}

void XStationItem::DisplayWellEfficiency()
{
    WellViewerSet::open(WellViewerSet::Window::EfficiencyViewer, this);
}

void XStationItem::WEViewerClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::EfficiencyViewer, this, m_WEViewer);
}

void XStationItem::DisplayCharts()
{
    WellViewerSet::open(WellViewerSet::Window::Dashboard, this);
}

void XStationItem::ChartsClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::Dashboard, this, m_ChartsDialog);
}

void XStationItem::setViewersVisible(bool visible)
{
    using Window = WellViewerSet::Window;
    // Seven kinds are walked, including both Piper kinds, which have no Display or Closed slot
    // here; a kind for which openWindow gives null is skipped, so only windows that exist are
    // shown or hidden.
    for (Window kind : { Window::LevelViewer, Window::ProductionViewer, Window::QualityViewer,
                         Window::EfficiencyViewer, Window::SingleWellPiper, Window::MultipleWellPiper,
                         Window::Dashboard }) {
        if (QWidget* viewer = WellViewerSet::openWindow(kind, this))
            viewer->setVisible(visible);
    }
}
