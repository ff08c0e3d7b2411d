// The vegetation-index layer item: a new layer (name, retrieval, time step, classes, visual), a
// restored one, its check and map states, its tables and the View menu's date window. The menu, its
// actions and the legend's classes and rows are in XNDVIItemMenus.cpp.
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
    : XGridLayerItem(folder, name)
{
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
    if (m_ndviVisual->Build())
        showNewLayer();
}

XNDVIItem::XNDVIItem(XItem* folder, QDataStream& in)
    : XGridLayerItem(folder, QString())
{
    attach(folder, new ZNDVI);
    m_ndviData->read(in);
    setText(0, m_ndviData->m_Name);
    // The time step comes from the cache rows of the project file; the service is not asked.
    if (g_AppData)
        m_ndviData->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
    m_ndviVisual = new VNDVI(this, m_ndviData);
    m_Visual = m_ndviVisual;
    if (in.status() == QDataStream::Ok && m_ndviVisual->Build())
        showRestoredLayer();
}

XNDVIItem::~XNDVIItem()
{
    m_Destroying = true;
    if (auto* settings = qobject_cast<XNDVISettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    if (auto* properties = qobject_cast<XNDVIPropertyTable*>(m_PropertyTable))
        properties->m_Closing = true;
    releaseLayer();
    m_ndviVisual = nullptr;
    m_ndviData = nullptr;
}

void XNDVIItem::attach(XItem* folder, ZNDVI* data)
{
    m_parentFolder = folder;
    m_ndviData = data;
    m_Data = data;
    data->m_Item = this;
}

void XNDVIItem::createTables()
{
    m_SettingTable = new XNDVISettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XNDVIPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XNDVIItem::type() const
{
    return TypeId;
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

void XNDVIItem::removeFromMap(bool render)
{
    if (m_ndviVisual)
        takeSiteLayerOffMap(render);
}

void XNDVIItem::OnClicked()
{
    activateSiteLayer(m_currentFeatureID);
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
