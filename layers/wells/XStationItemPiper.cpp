// The well collection's Piper diagrams: the single-well and multiple-well
// dialogs, each opened once per item (through the factories of the viewer
// seam) and deleted after it announced its closing or with the item.
#include "layers/wells/XStationItem.h"

#include "layers/wells/WellViewerSet.h"

void XStationItem::DisplaySwPiperDiagram()
{
    WellViewerSet::open(WellViewerSet::Window::SingleWellPiper, this);
}

void XStationItem::DisplayMwPiperDiagram()
{
    WellViewerSet::open(WellViewerSet::Window::MultipleWellPiper, this);
}

void XStationItem::SwPiperClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::SingleWellPiper, this, m_SwPiperDialog);
}

void XStationItem::MwPiperClosed()
{
    WellViewerSet::deleteClosed(WellViewerSet::Window::MultipleWellPiper, this, m_MwPiperDialog);
}
