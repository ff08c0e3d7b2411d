// A legend row of a station collection: the visibility of its station type or station group.
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"

#include "framework/MenuEntry.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QCursor>
#include <QMenu>

XSWStationSymbolCheckListItem::XSWStationSymbolCheckListItem(int classKind, int classID, XSWStationItem* item,
    const QString& caption)
    : SiteLegendRow(item, caption)
    , m_ClassKind(classKind)
    , m_ClassID(classID)
    , m_pSWStationItem(item)
{
}

XSWStationSymbolCheckListItem::~XSWStationSymbolCheckListItem() = default;

void XSWStationSymbolCheckListItem::setVisible(bool visible)
{
    ZSWStationData* data = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    // Only class kinds 0 (type) and 1 (group) are handled. Any other kind changes nothing.
    if (!data || (m_ClassKind != 0 && m_ClassKind != 1))
        return;
    (m_ClassKind == 0 ? data->m_StationTypeVisible : data->m_StationGroupVisible)[m_ClassID] = visible ? 1 : 0;
    QStringList selectedOfGroup;
    // Every station of the class gets the new displayed flag, but only the selected ones are
    // collected for the viewers.
    for (auto station = data->m_Stations.begin(); station != data->m_Stations.end(); ++station) {
        if ((m_ClassKind == 0 ? station->StationTypeID : station->StationGroupID) != m_ClassID)
            continue;
        station->Displayed = visible;
        if (station->Selected)
            selectedOfGroup << station.key();
    }
    // An inactive row, still being set up by the layer item, only changes the data and reaches no
    // viewer or view.
    if (!m_bActive)
        return;
    // Showing hands the selected stations of the class back to the viewers. Hiding takes them out.
    if (visible)
        m_pSWStationItem->AddStationsToViewers(selectedOfGroup, true);
    else
        m_pSWStationItem->RemoveStations(selectedOfGroup, true, false);
    // The counts are refreshed only when the setting table is an XPropertyTableWidget.
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_pSWStationItem->m_SettingTable))
        table->updateInformation();
    m_pSWStationItem->Redraw(true);
    m_pSWStationItem->refreshAttributeTable();
    m_pSWStationItem->UpdateOnMapLegend();
}

int XSWStationSymbolCheckListItem::type() const
{
    return 128;
}

void XSWStationSymbolCheckListItem::contextMenu()
{
    if (!m_pSWStationItem)
        return;
    QMenu menu;
    // The menu's entries depend on whether the row is checked.
    MenuEntry::addLegendRowEntries(&menu, isChecked(), m_pSWStationItem);
    menu.exec(QCursor::pos());
}

