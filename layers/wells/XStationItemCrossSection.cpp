// The well collection's cross-section viewer: opened once per item (through
// the factories of the viewer seam) and deleted after it announced its
// closing.
#include "layers/wells/XStationItem.h"

#include "layers/wells/WellViewerSet.h"
#include "layers/wells/ZStationData.h"

void XStationItem::DisplayCrossSection()
{
    WellViewerSet::open(WellViewerSet::Window::CrossSection, this);
}

void XStationItem::renameCrossSection()
{
    if (QWidget* viewer = WellViewerSet::openWindow(WellViewerSet::Window::CrossSection, this))
        viewer->setWindowTitle(
            tr("Cross Sections [") + (m_CollectionData ? m_CollectionData->m_Name : QString()) + QStringLiteral("]"));
}

void XStationItem::CrossSectionClosed()
{
    // The viewer is still inside its own close handling: delete it later.
    if (QWidget* viewer = WellViewerSet::openWindow(WellViewerSet::Window::CrossSection, this))
        viewer->deleteLater();
    m_CrossSectionDialog = nullptr;
}
