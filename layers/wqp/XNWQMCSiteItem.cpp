// The life of a Water Quality Portal site collection's tree item: creation
// and restore, the legend rows, visibility, activation and picks.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/TreeReactionPause.h"
#include "framework/XFolder.h"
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
    : XSiteItem(folder, baseName)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!data)
        return;
    const TreeReactionPause pause(treeWidget());
    bool cursor = XUtility::setWaitCursor();
    link(data);
    data->m_Name = baseName;
    makeNameUnique();
    data->m_ItemChecked = true;
    data->m_ItemExpanded = true;
    setChecked(true, false);
    if (buildVisual()) {
        createTables();
        legendPixmap();
        XItem::setExpanded(data->m_ItemExpanded);
    }
    XUtility::restoreCursor(cursor);
    if (m_Created && data->m_Sites.isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            tr("Could not find any site within the selected area."), QMessageBox::Ok);
    }
}

XNWQMCSiteItem::XNWQMCSiteItem(XFolder* folder, QDataStream& in, const QString& name)
    : XSiteItem(folder, name)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    auto* data = new ZNWQMCData;
    link(data);
    data->read(in);
    // A damaged block is no layer: left unbuilt, the folder drops it.
    if (in.status() != QDataStream::Ok)
        return;
    const TreeReactionPause pause(treeWidget());
    const bool expanded = data->m_ItemExpanded;
    setChecked(data->m_ItemChecked, false);
    if (!buildVisual())
        return;
    createTables();
    legendPixmap();
    XItem::setExpanded(expanded);
    if (data->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XNWQMCSiteItem::~XNWQMCSiteItem()
{
    delete m_Viewer.data();
    releaseSiteLayer();
    deleteSiteVisual();
    m_NWQMCVisual = nullptr;
    if (m_NWQMCData)
        m_NWQMCData->m_Item = nullptr;
    delete m_NWQMCData;
    m_NWQMCData = nullptr;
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

bool XNWQMCSiteItem::holdsSite(const QString& id) const
{
    return m_NWQMCData && !id.isEmpty() && m_NWQMCData->m_Sites.contains(id);
}

QStringList XNWQMCSiteItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const NWQMCSite& site) {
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
    const TreeReactionPause pause(treeWidget());
    deleteChildren();
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    if (!lookup)
        return;
    for (int i = 0; i < lookup->m_SiteTypes.size(); ++i) {
        if (!m_NWQMCData->m_SiteTypesPresent.contains(i))
            continue;
        auto* row = new XNWQMCSymbolCheckListItem(i, this, lookup->m_SiteTypes.at(i));
        row->setIcon(0, QIcon(NWQMCGlyphs::tintedShape(m_NWQMCData->m_SymbolType,
                            lookup->m_SiteTypeColors.value(i, Qt::white), 14)));
        row->syncCheckState();
        row->live = true;
    }
}

void XNWQMCSiteItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
}

void XNWQMCSiteItem::Show(bool render)
{
    Q_UNUSED(render);
    if (!m_NWQMCVisual || !m_Data)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    if (m_Viewer)
        m_Viewer->show();
    XObjectItem::Show(true);
}

void XNWQMCSiteItem::Hide(bool render)
{
    if (!m_NWQMCVisual || !m_Data || !m_Data->m_Drawn)
        return;
    takeSiteLayerOffMap(render);
    if (m_Viewer)
        m_Viewer->hide();
    XObjectItem::Hide(true);
}

void XNWQMCSiteItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XNWQMCSiteItem::OnClicked()
{
    activateSiteLayer(m_PickedSiteID);
}

void XNWQMCSiteItem::FeaturePicked(const QString& siteID, int CallerID)
{
    XObjectItem::FeaturePicked(QString(), -1);
    if (siteID.isEmpty() || !g_AppData)
        return;
    m_PickedSiteID = siteID;
    g_AppData->m_SelectedFeatureID = siteID;
    g_AppData->m_SelectedItem = m_Visual;
    if (auto* table = qobject_cast<XNWQMCPropertyTable*>(m_PropertyTable))
        table->showSite(siteID);
    Redraw(true);
    emit FeaturePickedSignal(siteID, CallerID);
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

void XNWQMCSiteItem::showAllItems()
{
    XEnvSiteSymbolCheckListItem::setAllChecked(this, true);
    Redraw(true);
    UpdateOnMapLegend();
}

void XNWQMCSiteItem::hideAllItems()
{
    XUtility::releasePick(m_NWQMCVisual, true);
    XEnvSiteSymbolCheckListItem::setAllChecked(this, false);
    Redraw(true);
    UpdateOnMapLegend();
}
