// The map menus of a GeoTracker well collection: on an empty spot of the map
// and on one of its wells.
#include "layers/envsites/XGTWellItem.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/MenuEntry.h"
#include "layers/envsites/ZGTWells.h"

#include <QCursor>
#include <QMenu>

namespace {

// The entries both map menus share: radius, all, none and the selected wells' removal.
void addGTWellGroupEntries(QMenu* menu, XGTWellItem* item, bool anySelected)
{
    MenuEntry::add(menu, ":/images/radius.png", QObject::tr("Select Wells within Radius"), item,
        &XGTWellItem::SelectWellswithinRadius);
    MenuEntry::add(menu, ":/images/select.png", QObject::tr("Select All Wells"), item, &XGTWellItem::SelectAll);
    // Deselect All is enabled only while some well is selected. Radius and Select All are always
    // offered.
    MenuEntry::add(menu, ":/images/unselect.png", QObject::tr("Deselect All Wells"), item, &XGTWellItem::DeselectAll,
        anySelected);
}

void addGTWellRemoveSelectedEntry(QMenu* menu, XGTWellItem* item, bool anySelected)
{
    // Enabled only while some well is selected.
    MenuEntry::add(menu, ":/images/delete_selection.png", QObject::tr("Remove Selected Wells from Display"), item,
        &XGTWellItem::RemoveSelectedWells, anySelected);
}

} // namespace

void XGTWellItem::mapMenu()
{
    // With no well displayed no menu opens at all.
    if (!m_WellsData || m_WellsData->DisplayedSiteCount() < 1)
        return;
    const bool anySelected = m_WellsData->SelectedSiteCount() >= 1;
    // The menu is parented to the canvas when one exists, and exec blocks until the user chooses
    // or dismisses it.
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    addGTWellGroupEntries(&menu, this, anySelected);
    menu.addSeparator();
    addGTWellRemoveSelectedEntry(&menu, this, anySelected);
    menu.exec(QCursor::pos());
}

void XGTWellItem::mapFeatureMenu(const QString& featureId)
{
    // A blank or all-space id opens nothing.
    if (featureId.trimmed().isEmpty() || !m_WellsData)
        return;
    // Set before the menu runs, so SelectWell, DeselectWell and RemoveWell act on this well. It
    // stays set after the menu closes.
    m_CurrentFeatureId = featureId;
    const bool wellSelected = m_WellsData->IsSiteSelected(featureId);
    const bool anySelected = m_WellsData->SelectedSiteCount() > 0;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    // Select is enabled only when this well is unselected, and Deselect only when it is selected,
    // so exactly one of them is active. S, V and R show the keys for the same commands.
    MenuEntry::add(&menu, ":/images/select.png", tr("Select Well"), this, &XGTWellItem::SelectWell, !wellSelected,
        QStringLiteral("S"));
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect Well"), this, &XGTWellItem::DeselectWell,
        wellSelected, QStringLiteral("V"));
    // Remove is always enabled.
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Well from Display"), this, &XGTWellItem::RemoveWell,
        true, QStringLiteral("R"));
    menu.addSeparator();
    // Unlike the empty-spot menu, no separator stands between the group entries and Remove
    // Selected.
    addGTWellGroupEntries(&menu, this, anySelected);
    addGTWellRemoveSelectedEntry(&menu, this, anySelected);
    menu.addSeparator();
    // Both viewer entries are always enabled.
    MenuEntry::add(&menu, ":/images/waterlevel.png", tr("Groundwater Level Time Series"), this,
        &XGTWellItem::DisplayWaterLevel);
    MenuEntry::add(&menu, ":/images/waterquality.png", tr("Groundwater Parameter Time Series"), this,
        &XGTWellItem::DisplayWaterQuality);
    menu.exec(QCursor::pos());
}
