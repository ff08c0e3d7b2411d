// The export dialogs that a well collection opens from its report entries,
// through the factories of the viewer seam.
#include "layers/wells/XStationItem.h"

#include "layers/wells/WellViewerSet.h"

void XStationItem::GroundwaterLevelReport()
{
    WellViewerSet::open(WellViewerSet::Window::LevelReport, this);
}

void XStationItem::GroundwaterProductionReport()
{
    WellViewerSet::open(WellViewerSet::Window::ProductionReport, this);
}

void XStationItem::GroundwaterQualityReport()
{
    WellViewerSet::open(WellViewerSet::Window::QualityReport, this);
}

void XStationItem::WellEfficiencyReport()
{
    WellViewerSet::open(WellViewerSet::Window::EfficiencyReport, this);
}

void XStationItem::WellConstructionReport()
{
    WellViewerSet::open(WellViewerSet::Window::ConstructionReport, this);
}
