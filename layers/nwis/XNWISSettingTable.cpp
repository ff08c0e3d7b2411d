// The setting table of an NWIS layer: its data, counts and the viewer
// title that follows a new name.
#include "layers/nwis/XNWISSettingTable.h"

#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"

XNWISSettingTable::XNWISSettingTable(XNWISItem* item, QWidget* parent)
    : PublicSiteSettingTable(item, 0, parent)
    , m_Item(item)
{
    addRows({ tr("Site Name"), tr("Site ID") });
    finishRows(true);
}

XNWISSettingTable::~XNWISSettingTable() = default;

PublicSiteSettingTable::Fields XNWISSettingTable::fields() const
{
    Fields f;
    if (ZNWISData* d = m_Item ? m_Item->m_NWISData : nullptr) {
        f.data = d;
        f.labelField = &d->m_LabelField;
        f.labelDisplay = &d->m_LabelDisplay;
        f.layer = &d->m_Layer;
        f.generalOpen = &d->m_GeneralExpanded;
    }
    return f;
}

void XNWISSettingTable::siteCounts(int& displayed, int& selected) const
{
    displayed = m_Item->m_NWISData->DisplayedSiteCount();
    selected = m_Item->m_NWISData->SelectedSiteCount();
}

void XNWISSettingTable::renamed(const QString& name)
{
    if (m_Item->m_Viewer)
        m_Item->m_Viewer->setWindowTitle(m_Item->viewerTitle(name));
}
