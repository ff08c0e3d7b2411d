// The life of a Water Quality Portal site collection's tree item: creation
// and restore, the legend rows, visibility, activation and picks.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "framework/TreeReactionPause.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/wqp/NWQMCGlyphs.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/VNWQMC.h"
#include "layers/wqp/XNWQMCPropertyTable.h"
#include "layers/wqp/XNWQMCSettingTable.h"
#include "layers/wqp/XNWQMCSymbolCheckListItem.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QDataStream>

XNWQMCSiteItem::XNWQMCSiteItem(XFolder* folder, ZNWQMCData* data, const QString& baseName)
    : PublicSiteItem(folder, baseName)
{
    // A null collection leaves the item with no data and no layer.
    if (!data)
        return;
    // Linking first sets m_Data and the collection's back pointer before it is named and built.
    link(data);
    data->m_Name = baseName;
    // The first argument is true when the search found no sites, and it is paired with the warning
    // text.
    buildNewLayer(data->m_Sites.isEmpty(), tr("Could not find any site within the selected area."));
}

XNWQMCSiteItem::XNWQMCSiteItem(XFolder* folder, QDataStream& in, const QString& name)
    : PublicSiteItem(folder, name)
{
    // The collection is linked before reading, so the item owns it and deletes it even when the
    // stream is damaged.
    auto* data = new ZNWQMCData;
    link(data);
    data->read(in);
    // The layer state follows the collection in the same stream, so the reading order must match
    // the order of writing.
    restoreLayer(in);
}

XNWQMCSiteItem::~XNWQMCSiteItem()
{
    // QPointer gives null once the viewer is gone, and deleting null does nothing.
    delete m_Viewer.data();
    releaseSiteLayer();
    deleteSiteVisual();
    m_NWQMCVisual = nullptr;
    // The back pointer is cleared before the collection is deleted.
    if (m_NWQMCData)
        m_NWQMCData->m_Item = nullptr;
    delete m_NWQMCData;
    m_NWQMCData = nullptr;
    // m_Data is the same object that was just deleted, so it is only set to null.
    m_Data = nullptr;
}

void XNWQMCSiteItem::link(ZNWQMCData* data)
{
    m_NWQMCData = data;
    m_Data = data;
    data->m_Item = this;
}

bool XNWQMCSiteItem::buildVisual()
{
    // The visual is kept twice, typed for this item and as the base m_Visual.
    m_NWQMCVisual = new VNWQMC(this, m_NWQMCData);
    m_Visual = m_NWQMCVisual;
    setText(0, m_NWQMCData->m_Name);
    return buildSiteVisual();
}

void XNWQMCSiteItem::createTables()
{
    m_SettingTable = new XNWQMCSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XNWQMCPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XNWQMCSiteItem::type() const
{
    return TypeId;
}

// An empty id never counts as held.
bool XNWQMCSiteItem::holdsSite(const QString& id) const
{
    return m_NWQMCData && !id.isEmpty() && m_NWQMCData->m_Sites.contains(id);
}

QStringList XNWQMCSiteItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const NWQMCSite& site) {
        // Each site is reduced to its position and its displayed and selected flags for the shared
        // condition.
        return condition({ site.m_X, site.m_Y, site.m_Displayed, site.m_Selected });
    });
}

QStringList XNWQMCSiteItem::sitesWhere(const std::function<bool(const NWQMCSite&)>& condition) const
{
    QStringList ids;
    if (!m_NWQMCData)
        return ids;
    for (auto site = m_NWQMCData->m_Sites.cbegin(); site != m_NWQMCData->m_Sites.cend(); ++site) {
        if (condition(*site))
            ids << site.key();
    }
    return ids;
}

void XNWQMCSiteItem::legendPixmap()
{
    if (!m_NWQMCData)
        return;
    // Tree reactions are paused while the rows are deleted and rebuilt.
    const TreeReactionPause pause(treeWidget());
    // Old rows go even when there is no lookup, so a missing lookup leaves no legend rows.
    deleteChildren();
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    if (!lookup)
        return;
    // i is a site type's index in the code list; only types present get a row, so 5 types with {0,
    // 3} present give 2 rows in that order.
    for (int i = 0; i < lookup->m_SiteTypes.size(); ++i) {
        if (!m_NWQMCData->m_SiteTypesPresent.contains(i))
            continue;
        auto* row = new XNWQMCSymbolCheckListItem(i, this, lookup->m_SiteTypes.at(i));
        // The icon is 14 pixels in the collection's shape, tinted with the type's colour, or white
        // when the type has none.
        row->setIcon(0, QIcon(NWQMCGlyphs::tintedShape(m_NWQMCData->m_SymbolType,
                            lookup->m_SiteTypeColors.value(i, Qt::white), 14)));
        row->syncCheckState();
        // A row is marked live only after its check state has been synced.
        row->live = true;
    }
}

void XNWQMCSiteItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
}

QWidget* XNWQMCSiteItem::viewerWindow() const
{
    return m_Viewer.data();
}

void XNWQMCSiteItem::showPickedSite(const QString& siteID)
{
    // The cast gives null for a missing or different table, and then nothing is shown.
    if (auto* table = qobject_cast<XNWQMCPropertyTable*>(m_PropertyTable))
        table->showSite(siteID);
}

void XNWQMCSiteItem::checkAllRows(bool checked)
{
    XEnvSiteSymbolCheckListItem::setAllChecked(this, checked);
}
