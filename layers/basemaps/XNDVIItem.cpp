// The vegetation-index layer item: a new layer (name, retrieval, time step, classes, visual), a
// restored one, showing and hiding, picks of cells and the View menu's date window. The menu, its
// actions and the legend rows are in XNDVIItemMenus.cpp.
#include "layers/basemaps/XNDVIItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XFolder.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/XNDVIPropertyTable.h"
#include "layers/basemaps/XNDVISettingTable.h"
#include "layers/basemaps/ZNDVI.h"

#include <QDataStream>

namespace {

void markNdviProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// Shows the wait cursor for the life of the scope.
class NdviWaitCursor
{
public:
    NdviWaitCursor() : m_Set(XUtility::setWaitCursor()) {}
    ~NdviWaitCursor() { XUtility::restoreCursor(m_Set); }
    NdviWaitCursor(const NdviWaitCursor&) = delete;
    NdviWaitCursor& operator=(const NdviWaitCursor&) = delete;

private:
    bool m_Set;
};

} // namespace

XNDVIItem::XNDVIItem(XItem* folder, ZNDVI* data, const QString& name)
    : XObjectItem(folder, name)
{
    markNdviProjectModified();
    if (!data)
        return;
    attach(folder, data);
    m_ndviData->m_Name = XFolder::lowestFreeCaption(folder, QStringLiteral("Image"));
    NdviWaitCursor cursor;
    if (!m_ndviData->Retrieve()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         tr("Could not find any data within the selected area and time span."), QMessageBox::Ok);
        return;
    }
    if (g_AppData)
        m_ndviData->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
    m_ndviData->m_SpanClasses.setStandardClasses();
    m_ndviData->m_StepClasses.setStandardClasses();
    m_ndviVisual = new VNDVI(this, m_ndviData);
    m_Visual = m_ndviVisual;
    setText(0, m_ndviData->m_Name);
    if (!m_ndviVisual->Build())
        return;
    m_Created = true;
    m_ndviData->m_Drawn = true;
    m_ndviData->m_ItemExpanded = true;
    m_ndviData->m_ItemChecked = true;
    setChecked(true, false);
    finishLayer();
    Redraw(false);
}

XNDVIItem::XNDVIItem(XItem* folder, QDataStream& in)
    : XObjectItem(folder, QString())
{
    markNdviProjectModified();
    attach(folder, new ZNDVI);
    m_ndviData->read(in);
    setText(0, m_ndviData->m_Name);
    // The time step comes from the cache rows of the project file; the service is not asked.
    if (g_AppData)
        m_ndviData->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
    m_ndviVisual = new VNDVI(this, m_ndviData);
    m_Visual = m_ndviVisual;
    if (in.status() != QDataStream::Ok || !m_ndviVisual->Build())
        return;
    m_Created = true;
    // The tree reports check changes while the node is set up: the stored state is kept apart.
    const bool checked = m_ndviData->m_ItemChecked;
    setChecked(checked, false);
    finishLayer();
    if (m_ndviData->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XNDVIItem::~XNDVIItem()
{
    m_Destroying = true;
    if (auto* settings = qobject_cast<XNDVISettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    if (auto* properties = qobject_cast<XNDVIPropertyTable*>(m_PropertyTable))
        properties->m_Closing = true;
    if (m_ndviVisual) {
        XUtility::releasePick(m_ndviVisual, false);
        m_ndviVisual->removeFromRenderer(g_AppData ? g_AppData->m_Renderer : nullptr, false);
    }
    releaseTables();
    delete m_ndviVisual;
    m_ndviVisual = nullptr;
    m_Visual = nullptr;
    delete m_ndviData;
    m_ndviData = nullptr;
    m_Data = nullptr;
}

void XNDVIItem::attach(XItem* folder, ZNDVI* data)
{
    m_parentFolder = folder;
    m_ndviData = data;
    m_Data = data;
    data->m_Item = this;
}

void XNDVIItem::finishLayer()
{
    m_SettingTable = new XNDVISettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XNDVIPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
    const bool expanded = m_ndviData->m_ItemExpanded;
    legendPixmap();
    XItem::setExpanded(expanded);
    if (g_AppData && g_AppData->m_FollowTimeSteps)
        g_AppData->m_FollowTimeSteps(this, [this](QDate start, QDate end) { ViewMenuDateChanged(start, end); });
}

int XNDVIItem::type() const
{
    return TypeId;
}

ZObjectData* XNDVIItem::data()
{
    return m_ndviData;
}

void XNDVIItem::setVisible(bool shown)
{
    applySiteLayerCheck(shown);
}

void XNDVIItem::cleanupData()
{
    if (!m_ndviData)
        return;
    m_ndviData->DeleteTempRasters();
    // The scenes' cache rows are keyed by the layer's identifier: no other layer can reach them.
    m_ndviData->deleteCachedResults();
}

void XNDVIItem::Show(bool render)
{
    Q_UNUSED(render);
    if (!isCheckedUpToRoot() || !m_ndviVisual || m_ndviData->m_Drawn)
        return;
    Redraw(true);
    m_ndviData->m_Drawn = true;
    XObjectItem::Show(true);
}

void XNDVIItem::Hide(bool render)
{
    if (!m_ndviVisual || !m_ndviData->m_Drawn || !g_AppData)
        return;
    m_ndviVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    XUtility::releasePick(m_ndviVisual, true);
    XObjectItem::Hide(true);
    m_ndviData->m_Drawn = false;
}

void XNDVIItem::removeFromMap(bool render)
{
    if (m_ndviVisual)
        takeSiteLayerOffMap(render);
}

void XNDVIItem::OnClicked()
{
    activateSiteLayer(m_currentFeatureID);
}

void XNDVIItem::FeaturePicked(const QString& recordNumber, int a)
{
    Q_UNUSED(a);
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    if (auto* table = qobject_cast<XNDVIPropertyTable*>(m_PropertyTable))
        table->showFeature(recordNumber);
    g_AppData->m_SelectedItem = m_ndviVisual;
    XUtility::clearHighlight(true);
    m_currentFeatureID = recordNumber;
}

void XNDVIItem::FeaturePicked(const QString& recordNumber)
{
    FeaturePicked(recordNumber, -1);
}

void XNDVIItem::ViewMenuDateChanged(QDate start, QDate end)
{
    if (!m_ndviData)
        return;
    NdviWaitCursor cursor;
    m_ndviData->aggregateTimeStep(start, end);
    // Only the time-step display types show the window on the map.
    if (m_ndviData->m_DisplayType == ZNDVI::StepAverage || m_ndviData->m_DisplayType == 3)
        Redraw(false);
    if (auto* table = qobject_cast<XNDVIPropertyTable*>(m_PropertyTable))
        table->refreshFeature();
}
