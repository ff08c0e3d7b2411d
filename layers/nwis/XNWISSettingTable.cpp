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
    ZNWISData* d = m_Item ? m_Item->m_NWISData : nullptr;
    if (!d)
        return {};
    return { d, &d->m_LabelField, &d->m_LabelDisplay, &d->m_Layer, &d->m_GeneralExpanded };
}

void XNWISSettingTable::renamed(const QString& name)
{
    if (m_Item->m_Viewer)
        m_Item->m_Viewer->setWindowTitle(m_Item->viewerTitle(name));
}
